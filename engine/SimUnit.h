// The simulation engine: model records, samplers, time-ordered queues and the event loop, by
// concept in headers of their own; this one brings them all. Pure C++; nothing here knows about
// windows.
#pragma once

#include "engine/Distributions.h"
#include "engine/EventList.h"
#include "engine/Model.h"
#include "engine/Protocols.h"
#include "engine/Random.h"
#include "engine/Record.h"
#include "engine/Sim.h"
#include "engine/WaitingLines.h"
#include "platform/AsciiText.h"
