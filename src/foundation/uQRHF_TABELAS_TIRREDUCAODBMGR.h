#pragma once
// Reductions of the income tax for lower incomes: the reduction tables of an income-tax table
// code, their brackets and the calculation types they apply to. Read by column name.
#include "platform/jovcomp/uTabela.h"

#include <vector>

namespace folha {

class TQRHF_TABELAS_TIRREDUCAOMGR : public tabela::TMgr<TQRHF_TABELAS_TIRREDUCAOMGR> {
    FOLHA_MGR(TQRHF_TABELAS_TIRREDUCAOMGR, "QRHF_TABELAS_TIRREDUCAO", "tbQRHF_TABELAS_TIRREDUCAO", tabela::Folha)

public:
    void Select_Consulta(int prCodIR);
    void Select_Edit(int prCodIR, int prCodIRRed);
    void Select_Edit_Ref(int prCodIR, int prRefIR);
};

class TQRHF_TABELAS_TIRREDFAIXASMGR : public tabela::TMgr<TQRHF_TABELAS_TIRREDFAIXASMGR> {
    FOLHA_MGR(TQRHF_TABELAS_TIRREDFAIXASMGR, "QRHF_TABELAS_TIRREDFAIXAS", "tbQRHF_TABELAS_TIRREDFAIXAS", tabela::Folha)

public:
    bool Inicializa() override;
    //! Loads rows; the reduction brackets are also kept typed for the tax computation.
    void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false) override;

    void SelectFaixasIr(int prCodIR, int prCodIrRed);
    void SelectConsultaFaixasIR(int prCodIr, int prCodIrRed);
    //! The reduction brackets that apply to a calculation type in a month, by ascending BDVALORATE.
    void SelectFaixaReducaoCompetencia(int prCodIr, int prTipoCalc, int prCompetencia);

    //! One loaded reduction bracket.
    struct Faixa {
        Currency ValorAte;  //!< gross income up to which the bracket applies
        double Indice = 0;  //!< factor of the gross income
        Currency LimiteDed; //!< the reduction's ceiling
    };
    const std::vector<Faixa> &Faixas() const { return faixas_; }

private:
    std::vector<Faixa> faixas_;
};

class TQRHF_TABELAS_TIRREDITENSMGR : public tabela::TMgr<TQRHF_TABELAS_TIRREDITENSMGR> {
    FOLHA_MGR(TQRHF_TABELAS_TIRREDITENSMGR, "QRHF_TABELAS_TIRREDITENS", "tbQRHF_TABELAS_TIRREDITENS", tabela::Folha)
    FOLHA_GRAVACAO(Itens)

public:
    void SelectItensCalc(int prCodIR, int prCodIRRed);
    void SelectConsulta(int prCodIr, int prCodIrRed);
    //! Deletes the items of one reduction at once.
    void DeleteItens(int prCodIR, int prCodIRRed);
};

} // namespace folha
