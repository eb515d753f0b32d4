// Keeps TarvikCore a valid library while a subsystem folder is still empty.
