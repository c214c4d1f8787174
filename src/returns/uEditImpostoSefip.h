#pragma once
// The tax edit of the SEFIP screen: the tax typed (its code), and the record its search finds in the
// tax register: the SEFIP collection code (BDCODREC) and the official code of the guide (BDCODRECOF).
#include "platform/jovcomp/uEditCodigoSearch.h"

#include <string>

namespace folha {

class TEdit_Imposto_Sefip : public TEdit_Codigo_Search_JOV {
public:
    explicit TEdit_Imposto_Sefip(TComponent *prOwner = nullptr) : TEdit_Codigo_Search_JOV(prOwner) {}
    std::string ClassName() const override { return "TEdit_Imposto_Sefip"; }
    //! The code typed (0: none).
    int BDCODIMP = 0;
    //! Found by Pesquisa; 0 when the tax has none.
    int BDCODREC = 0;
    int BDCODRECOF = 0;
    std::string BDDESCIMP;
    bool Encontrado = false;
    //! The edit's search: reads the tax's record from TIMPOSTO; false when the tax does not exist.
    bool Pesquisa();
    //! The text of the edit, as the statements carry it.
    std::string Text() const { return std::to_string(BDCODIMP); }
};

} // namespace folha
