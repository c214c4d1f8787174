#pragma once
// Income-tax table versions: one row per sub-table of a table code, valid from a reference month,
// for a calculation type (0 = generic) and optionally a one-off payroll kind.
#include "foundation/uTabelaFolha.h"

namespace folha {

class TIrDados : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TIrDados"; }
    FOLHA_COL_INT(CODIR, "BDCODIR")
    FOLHA_COL_INT(REFIR, "BDREFIR")
    FOLHA_COL_MONEY(VALDEPIR, "BDVALDEPIR")
    FOLHA_COL_MONEY(DESCMINIR, "BDDESCMINIR")
    FOLHA_COL_STR(ACUMDARFIR, "BDACUMDARFIR")
    int FCODDIR = 0;
    void SetCODDIR(int prCODDIR) {
        FCODDIR = prCODDIR;
        FieldByName("BDCODDIR").SetValue(Variant(prCODDIR));
    }
    //! Also keeps the value read in FCODDIR.
    int GetCODDIR() { return FCODDIR = FieldByName("BDCODDIR").AsInteger(); }
    int FTIPOCALCFIR = 0;
    void SetTIPOCALCFIR(int prTIPOCALCFIR) {
        FTIPOCALCFIR = prTIPOCALCFIR;
        FieldByName("BDTIPOCALCFIR").SetValue(Variant(prTIPOCALCFIR));
    }
    //! Also keeps the value read in FTIPOCALCFIR.
    int GetTIPOCALCFIR() { return FTIPOCALCFIR = FieldByName("BDTIPOCALCFIR").AsInteger(); }
};

class TIrDadosMGR : public TIrDados {
public:
    using TIrDados::TIrDados;
    std::string ClassName() const override { return "TIrDadosMGR"; }

    static TIrDadosMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;

    //! The sub-tables of one table code (every code for 0) with their one-off payroll kind.
    void GetConsultaIrDados(int prCod);
    //! The same restricted to a one-off payroll kind, falling back to kind 0 when none is found.
    void GetConsultaIrDadosBases(int prCod, int prCodFA);
    void Select_Edit(int prCodTab, int prCodDIR);
    void Select_CadFaixas(int prCodIR, int prCodDIR);
    //! The version of the company's table valid at the reference for a calculation type (the
    //! generic type when the type has none; table 1 when the company names none).
    void Select_Calculo_Individual(int prCodEmp, int prCodCol, int prRef, int prTipoCalcIR);

    void PrepareGravacao() { tabela::PrepareGravacao(*this); }
    void CommitIrDados() { tabela::Commit(*this); }
    void RollbackIrDados() { tabela::Rollback(*this); }
    std::unique_ptr<TListaScript> CommitIrDadosScript() { return tabela::CommitScript(*this); }
};

} // namespace folha
