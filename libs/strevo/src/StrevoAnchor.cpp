// Keeps libStrevo a valid library while its sources land one by one.
