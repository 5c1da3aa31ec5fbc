/*
 * Declares a pause of the calling thread for some milliseconds.
 */
#pragma once

void SleepMilliseconds(unsigned milliseconds);
