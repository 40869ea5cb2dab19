// The user's regional separators, taken from Qt's idea of the locale.
#pragma once

#include <QLocale>

#include "platform/FormatSettings.h"

TFormatSettings FormatSettingsOf(const QLocale& Locale);
