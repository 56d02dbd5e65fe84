/* Resource numbers shared by app.rc and the code that loads them. */
#pragma once

#define ZELVARO_ICON_ID 1
