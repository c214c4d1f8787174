#pragma once
// The payroll filters of the batch screens: the job function and the cost centre or service taker of
// the employees, enabled once a company is given.
#include "screens/kit/uProcesso_Padrao_JOV.h"

namespace folha {

class TfrProcesso_Colaborador_Padrao_Filtro_Folha : public TfrProcesso_Colaborador_Padrao_Filtro_RH {
public:
    explicit TfrProcesso_Colaborador_Padrao_Filtro_Folha(TComponent *prOwner);
    std::string ClassName() const override { return "TfrProcesso_Colaborador_Padrao_Filtro_Folha"; }

    TPainelTexto lbCODTFUC, lbCODTPCC, pnCODTFUC, pnCODTPCC;
    TCampoTela edCODTFUC, edCODTPCC;
    TBotaoTela spCODTFUC, spCODTPCC;
    //! Asked of an inactive job function typed: (inconsistency, must block).
    std::function<void(bool &, bool &)> OnVerificaInativa;
    //! The fields the process-automation service leaves out of its parameter capture.
    std::vector<std::string> FCamposIgnorados;

    void HabilitaPlanos();
    void DesabilitaPlanos();
    virtual void edCODEMPExit();
    //! An inactive job function never blocks the run.
    void edCODTFUCVerificaInativa(bool &prInconsistencia, bool &prDeveBloquear);
    void BeforeGetParamsKavro();

    //! The filters of the edits, the job function and the centre/taker included, as SQL conditions on
    //! the contracts (alias with its point, "C."), for the month of the run.
    std::string CondicaoFiltrosFolha(const std::string &prAlias) const;

private:
    void Planos(bool prHabilita);
};

} // namespace folha
