// The demo disk: what Quillaxon shows on a machine without a sampler disk.
// Partition a holds an S3000 volume with a tone, a bass, a kick drum, a
// stereo pad as "-L"/"-R" halves and two programs; partition b holds an S1000
// volume with two drums and a program. The tone, the bass and the pad loop.
#pragma once

#include "tools/imagewriter/DiskDescription.h"

namespace demo {

imagewriter::DiskDescription DemoDisk();

}  // namespace demo
