#pragma once
// The work-accident communications (CAT) of the web HR (record code 111) and their details: the medical
// certificate (112), a witness (113), a causing agent (114) and an injured body part (115). A detail
// names its CAT by the web HR's id of the CAT only; the person and the CAT's key come from the stored CAT,
// so a detail whose CAT is not stored yet is refused (import the CAT first).
#include "import/webhr/uClasse_Imp_RegistroSimples.h"

namespace folha {

class TClasse_Imp_CAT : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_CAT(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

//! What the four details share: the CAT they name must be stored.
class TClasse_Imp_CAT_Detalhe : public TClasse_Imp_RegistroSimples {
public:
    using TClasse_Imp_RegistroSimples::TClasse_Imp_RegistroSimples;

protected:
    void Valida() override;
};

class TClasse_Imp_CAT_Atestado : public TClasse_Imp_CAT_Detalhe {
public:
    TClasse_Imp_CAT_Atestado(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_CAT_Testemunha : public TClasse_Imp_CAT_Detalhe {
public:
    TClasse_Imp_CAT_Testemunha(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
    //! A witness who is not an employee keeps the name the line gives.
    void SetCamposAuxiliaresDataSetPrincipal() override;
};

class TClasse_Imp_CAT_AgenteCausador : public TClasse_Imp_CAT_Detalhe {
public:
    TClasse_Imp_CAT_AgenteCausador(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_CAT_ParteAtingida : public TClasse_Imp_CAT_Detalhe {
public:
    TClasse_Imp_CAT_ParteAtingida(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

} // namespace folha
