#pragma once
// A termination the web HR sends (record code 58). Its rows wait in QRH_EMP_TRESCISAO_ZUBRA until the host
// registers each as the clerk's own termination request (and calculates its month); the rows a run no
// longer needs are cleared when the class is first made in it.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

//! The waiting web-HR terminations.
class TRescisaoZubraMGR {
public:
    //! The statement that clears the rows already registered or refused; a termination still waiting (a
    //! run stopped before it was registered) stays for the next run to register.
    static TListaScript DeleteRegistrosTemporarioZubra();
};

class TClasse_Imp_Rescisao : public TClasse_Imp_EventoDe<"TClasse_Imp_Rescisao"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
    void LimpaTabelaTemporaria() override;
};

} // namespace folha
