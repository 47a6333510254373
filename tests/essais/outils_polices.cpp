// Built as a user of the tool bar alone: the settings dialogs' headers are not
// on its include path, so this must not compile.
#include "toolbar/ongletoutils.h"
#include "settingsdialogs/polices.h"
