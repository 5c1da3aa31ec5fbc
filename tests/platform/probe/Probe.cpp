// A tiny library for the loader tests; each build of it answers its own number.
extern "C" __attribute__((visibility("default"))) int QxProbeAnswer()
{
    return QX_PROBE_ANSWER;
}
