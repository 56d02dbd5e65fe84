/* Resource numbers shared by app.rc and the code that loads them. */
#pragma once

#define ZELVARO_ICON_ID 1
#define ZELVARO_BANNER_ID 2
