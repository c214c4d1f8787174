#pragma once
// TClasse_Imp_MandatoCIPA lives beside the other health and safety record classes in uClasse_Imp_SaudeSeguranca.h.
#include "import/webhr/uClasse_Imp_SaudeSeguranca.h"
