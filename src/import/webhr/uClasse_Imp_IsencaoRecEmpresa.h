#pragma once
// TClasse_Imp_IsencaoRecEmpresa lives beside the other legal and tax record classes in uClasse_Imp_Juridico.h.
#include "import/webhr/uClasse_Imp_Juridico.h"
