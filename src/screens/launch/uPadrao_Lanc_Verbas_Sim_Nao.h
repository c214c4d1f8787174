#pragma once
// The data-entry frames of a recurring launch of a pay item for a key (an employee, for the leaves
// here): the key, the pay item and its validity, plus the formulas of an included item ("Sim") or the
// condition of an excluded one ("Nao"). A date typed wrong keeps the clerk in its edit; leaving the
// first year warns of a launch already stored for that key, item and start.
#include "screens/launch/uEditsLancamentoVerba.h"

namespace folha {

class TfrPadrao_Lanc_Verbas_Sim_Nao : public TfrDigitacao_Padrao_JOV, public TEditsLancamentoVerba {
public:
    explicit TfrPadrao_Lanc_Verbas_Sim_Nao(TComponent *prOwner);
    std::string ClassName() const override { return "TfrPadrao_Lanc_Verbas_Sim_Nao"; }

    TPainelTexto lbChave;
    TCampoTela edChave;
    TBotaoTela spConsChave;
    //! The company of the key (the screen's).
    TCampoTela edCODEMP;

    //! The key of a stored launch holding the same data; 0 when none.
    virtual int ExisteRegistroNaBase() { return 0; }
    bool ValidaData(int prDia, int prMes, int prAno);
    void ValidaDataInicial(TCampoTela &prControl);
    void ValidaDataFinal(TCampoTela &prControl);
    bool VerificaSeExisteRegistro();
    void DepoisCarregaCamposContainer() override { EsvaziaZeros(); }
    //! The key and the pay item must be given, and the dates hold, before the row is saved.
    bool PodeGravar() override;
};

class TfrPadrao_Lanc_Verbas_Sim : public TfrPadrao_Lanc_Verbas_Sim_Nao {
public:
    explicit TfrPadrao_Lanc_Verbas_Sim(TComponent *prOwner);
    std::string ClassName() const override { return "TfrPadrao_Lanc_Verbas_Sim"; }
    TPainelTexto lbFormulaReferencia, lbFormulaValor, lbFORMULAREFAUXILIAR;
    TCampoTela edFormulaReferencia, edFormulaValor, edFORMULAREFAUXILIAR;
};

class TfrPadrao_Lanc_Verbas_Nao : public TfrPadrao_Lanc_Verbas_Sim_Nao {
public:
    explicit TfrPadrao_Lanc_Verbas_Nao(TComponent *prOwner);
    std::string ClassName() const override { return "TfrPadrao_Lanc_Verbas_Nao"; }
    TPainelTexto lbCondicao;
    TCampoTela edCondicao;
    TMarcaTela ckFerias, ck13;
};

//! The employee-level leaves: the key is the employee; rows of QRHF_EMP_TVSCOL and QRHF_EMP_TVNCOL.
class TfrLanc_Verbas_Sim_Colaborador : public TfrPadrao_Lanc_Verbas_Sim {
public:
    explicit TfrLanc_Verbas_Sim_Colaborador(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Sim_Colaborador"; }
    int ExisteRegistroNaBase() override;
};
class TfrLanc_Verbas_Nao_Colaborador : public TfrPadrao_Lanc_Verbas_Nao {
public:
    explicit TfrLanc_Verbas_Nao_Colaborador(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Nao_Colaborador"; }
    int ExisteRegistroNaBase() override;
};

} // namespace folha
