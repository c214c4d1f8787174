#pragma once
// The occupational health and safety records of the web HR: the health certificate (ASO, record code
// 104), the physician (6), the toxicological exam (118), the CIPA mandate (18), the training (122), the
// protective equipment (EPI, 123) and the environmental conditions of the professional profile (PPP, 124).
#include "import/webhr/uClasse_Imp_RegistroSimples.h"

namespace folha {

class TClasse_Imp_AtestadoSaude : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_AtestadoSaude(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_Medico : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_Medico(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_ExameToxicologico : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_ExameToxicologico(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
    //! The import order, and the markers of a person or an exam number to be given when written.
    void SetCamposAuxiliaresDataSetPrincipal() override;
};

class TClasse_Imp_MandatoCIPA : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_MandatoCIPA(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_Treinamento : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_Treinamento(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_EPI : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_EPI(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

class TClasse_Imp_PPP : public TClasse_Imp_RegistroSimples {
public:
    TClasse_Imp_PPP(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInc);
    void CarregaLayout() override;
};

} // namespace folha
