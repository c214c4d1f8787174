#pragma once
// The registration frames of a pay item included ("Sim": validity and three formulas) or excluded
// ("Nao": validity, the vacation and 13th-salary flags and a condition) at a level of the pay-item
// configuration. The frames check the dates as they are typed and the pay item before saving; the
// level's leaf binds the edits to its table (the company's: QRHF_EMP_TVSEMP, QRHF_EMP_TVNEMP).
#include "platform/jovcomp/uDAOFactory.h"
#include "screens/launch/uEditsLancamentoVerba.h"

#include <functional>

namespace folha {

class TfrLanc_Verbas_Sim : public TfrCadastro_Padrao_JOV, public TEditsLancamentoVerba {
public:
    explicit TfrLanc_Verbas_Sim(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Sim"; }

    TPainelTexto lbFormulaReferencia, lbFormulaValor, lbFORMULAREFAUXCOL;
    TCampoTela edFormulaReferencia, edFormulaValor, edFORMULAREFAUXCOL;
    TBotaoTela spSep52, spCopiar; //!< spCopiar shown, disabled: the copy of included items is not offered here
    //! The data set a derived frame may set; none here.
    TDAOFactory *FDAOCadastro = nullptr;
    //! Validation of the last year edit, after its exit.
    std::function<void()> OnValidar;
    //! The key edits of the level (the company's code), which the leaf binds as the row's key.
    TCampoTela edCODEMP;

    bool PodeGravar() override;
    virtual void VerificaStateDAO() {}
    void DepoisCarregaCamposContainer() override { EsvaziaZeros(); }

    // --- handlers ----------------------------------------------------------------------------------------
    void edCodVerEnter() { spOK.Enabled = false; }
    void edDiaInicialEnter() { spOK.Enabled = false; }
    void edDiaInicialExit(TCampoTela &prEdit) { ValidaDataInicial(prEdit); }
    void edFormulaReferenciaEnter() { EntraFinal(edFormulaReferencia); }
    void edFormulaValorEnter() { EntraFinal(edFormulaValor); }
    void edFORMULAREFAUXCOLEnter() { EntraFinal(edFORMULAREFAUXCOL); }
    //! Entering an end-date or formula edit while the data set edits its first row: the row's key is
    //! confirmed first (the data set's first-edit exit), then the edit takes the focus.
    void VerificaStatus(TCampoTela &prControl);
    //! The owner's code edits' values copied to the frame's edits of the same names.
    void CarregaEdits(TComponent *prComponente);
    //! The frame's edit of the name (upper-cased comparison); nullptr when none.
    TCampoTela *GetEdit(const std::string &prNameEdit);
    TFieldsContainer *GetContainer() { return &Container; }
    TDAOFactory *GetDAO() { return FDAOCadastro; }
    //! Whether the date parts are accepted (a message otherwise); spOK follows the answer.
    bool ValidaData(int prDia, int prMes, int prAno);
    void ValidaDataInicial(TCampoTela &prControl);
    void ValidaDataFinal(TCampoTela &prControl);
    bool GetDataInicialMaiorFinal() const { return DataFinalAntesDaInicial(DataInicial(), DataFinal()); }
    void edAnoFinalValidar();
    //! The data set's index from the container's key items.
    void SetChaves();

protected:
    virtual TTextoFevereiro TextoFevereiro() const { return TTextoFevereiro::Informados; }

private:
    void EntraFinal(TCampoTela &prEdit) {
        VerificaStatus(prEdit);
        VerificaStateDAO();
    }
};

class TfrLanc_Verbas_Nao : public TfrCadastro_Padrao_JOV, public TEditsLancamentoVerba {
public:
    explicit TfrLanc_Verbas_Nao(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Nao"; }

    TMarcaTela ckFerias, ck13;
    TPainelTexto lbCondicao;
    TCampoTela edCondicao;
    TCampoTela edCODEMP;

    virtual void VerificaStateDAO() {}
    bool PodeGravar() override { return true; }
    void edCodVerEnter() { spOK.Enabled = false; }
    void edDiaInicialEnter() { spOK.Enabled = false; }
    void ckFeriasEnter() { VerificaStateDAO(); }
    void ck13Enter() { VerificaStateDAO(); }
    void edCondicaoEnter() { VerificaStateDAO(); }
    void DepoisCarregaCamposContainer() override { EsvaziaZeros(); }
    bool ValidaData(int prDia, int prMes, int prAno);
    void ValidaDataInicial(TCampoTela &prControl);
    void ValidaDataFinal(TCampoTela &prControl);
};

//! The company-level leaves: the rows of QRHF_EMP_TVSEMP and QRHF_EMP_TVNEMP.
class TfrLanc_Verbas_Sim_Empresa : public TfrLanc_Verbas_Sim {
public:
    explicit TfrLanc_Verbas_Sim_Empresa(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Sim_Empresa"; }
};
class TfrLanc_Verbas_Nao_Empresa : public TfrLanc_Verbas_Nao {
public:
    explicit TfrLanc_Verbas_Nao_Empresa(TComponent *prOwner);
    std::string ClassName() const override { return "TfrLanc_Verbas_Nao_Empresa"; }
};

} // namespace folha
