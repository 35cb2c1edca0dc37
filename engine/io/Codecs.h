// All byte and text codecs of the engine in one include.
#pragma once

#include "engine/io/Base64.h"
#include "engine/io/Crc32.h"
#include "engine/io/DateTime.h"
#include "engine/io/Deflate.h"
#include "engine/io/Guid.h"
#include "engine/io/Hash.h"
#include "engine/io/Utf8.h"
