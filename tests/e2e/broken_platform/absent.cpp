// Built where the broken platform plugin cannot find it.
extern "C" int velmora_absent_library_function()
{
    return 0;
}
