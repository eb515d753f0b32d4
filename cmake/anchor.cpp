// The program archive gets its objects from the layers; a library needs a source of its own.
