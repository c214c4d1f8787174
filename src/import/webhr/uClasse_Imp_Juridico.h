#pragma once
// The legal and tax registrations of the web HR: a person's court permit (record code 105), a legal or
// administrative process (103), a revenue exemption granted to the company (101) and its renewal (102).
#include "import/webhr/uClasse_Imp_RegistroSimples.h"

namespace folha {

class TClasse_Imp_AlvaraJudicial : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_AlvaraJudicial(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_ProcessoJudicialAdm : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_ProcessoJudicialAdm(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_IsencaoRecEmpresa : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_IsencaoRecEmpresa(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;

protected:
    void Valida() override;
};

class TClasse_Imp_RenovacaoIsencaoRecEmpresa : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_RenovacaoIsencaoRecEmpresa(TComponent *prOwner, TListaClassesZubra *prLista,
                                           TInconsistencias_JOV *prInc);
    void CarregaLayout() override;

protected:
    //! Its manager writes the renewal the record names (always renewal 0 of the exemption) as 0.
    TDAOImportacaoZubra *CriaGerente() override;
    void Valida() override;
};

} // namespace folha
