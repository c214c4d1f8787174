#pragma once
// Income-tax table versions: one row per sub-table of a table code, valid from a reference month,
// for a calculation type (0 = generic) and optionally a one-off payroll kind.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TIRDADOS_COLUNAS(C)                                                                                            \
    C(INT, CODIR, "BDCODIR")                                                                                           \
    C(INT, CODDIR, "BDCODDIR")                                                                                         \
    C(INT, REFIR, "BDREFIR")                                                                                           \
    C(INT, TIPOCALCFIR, "BDTIPOCALCFIR")                                                                               \
    C(MONEY, VALDEPIR, "BDVALDEPIR")                                                                                   \
    C(MONEY, DESCMINIR, "BDDESCMINIR")                                                                                 \
    C(STR, ACUMDARFIR, "BDACUMDARFIR", 5)

class TIrDados : public TDAOFactory {
    FOLHA_TABELA(TIrDados, TIRDADOS_COLUNAS)
};

class TIrDadosMGR : public tabela::TMgr<TIrDadosMGR, TIrDados> {
    FOLHA_MGR(TIrDadosMGR, "QRHF_TABELAS_TIRDADOS", "tbIrDados", tabela::Folha)
    FOLHA_GRAVACAO(IrDados)

public:
    //! The sub-tables of one table code (every code for 0) with their one-off payroll kind.
    void GetConsultaIrDados(int prCod);
    //! The same restricted to a one-off payroll kind, falling back to kind 0 when none is found.
    void GetConsultaIrDadosBases(int prCod, int prCodFA);
    void Select_Edit(int prCodTab, int prCodDIR);
    void Select_CadFaixas(int prCodIR, int prCodDIR);
    //! The version of the company's table valid at the reference for a calculation type (the
    //! generic type when the type has none; table 1 when the company names none).
    void Select_Calculo_Individual(int prCodEmp, int prCodCol, int prRef, int prTipoCalcIR);
};

} // namespace folha
