// A library for the loader tests to load under several names.
extern "C" int qeltProbeAnswer()
{
    return 42;
}
