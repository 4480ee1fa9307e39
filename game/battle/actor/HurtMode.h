/*
 * Numbers the kinds of hurt reaction, with None as zero.
 */
#pragma once

enum class HurtMode { None = 0, Hit = 1, Hurt = 2, Fall = 3, Float = 4, Break = 5, Special = 6, Act = 7 };
