// Preloaded into the tests' processes under the leak checker: a library closed before the check at
// exit (Mesa's driver, which libGL closes with the display) takes along the globals that still
// point at what it allocated, which then looks leaked from a module no suppression can name. Left
// open, it is judged as it stands. Nothing else changes: a closed library is not used again.
extern "C" int dlclose(void *)
{
    return 0;
}
