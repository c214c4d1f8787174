#pragma once
// Write-off data of stored calculations (QRHF_EMP_TDADOSCALC_BAIXA): one row per stored calculation
// with its net pay, which the financial write-off of the net pay starts from. BDTIPOCALC tells the
// calculation kind (6 the normal payroll of an employee, 7 the normal payroll split among takers).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TDADOSCALC_BAIXA_COLUNAS(C)                                                                          \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFERENCIA, "BDREFERENCIA")                                                                                 \
    C(INT, TIPOCALC, "BDTIPOCALC")                                                                                     \
    C(MONEY, LIQUIDO, "BDLIQUIDO")

class TQRHF_EMP_TDADOSCALC_BAIXA : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TDADOSCALC_BAIXA, TQRHF_EMP_TDADOSCALC_BAIXA_COLUNAS)
};

class TQRHF_EMP_TDADOSCALC_BAIXAMGR
    : public tabela::TMgr<TQRHF_EMP_TDADOSCALC_BAIXAMGR, TQRHF_EMP_TDADOSCALC_BAIXA> {
    FOLHA_MGR(TQRHF_EMP_TDADOSCALC_BAIXAMGR, "QRHF_EMP_TDADOSCALC_BAIXA", "tbDadosCalcBaixa", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DadosCalcBaixa)

public:
    //! With the write flag: post type tpFirst0.
    static TQRHF_EMP_TDADOSCALC_BAIXAMGR *CreateMgr(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, Modulos.Modulo(prCad), prCad ? TPostType::tpFirst0 : TPostType::tpTable);
    }
    //! Readies the write set for a new run: the rows a former run left unwritten are dropped.
    void PrepareCalculo() { tabela::Rollback(*this); }
    //! Appends the row of a stored calculation (key 0) to the write set.
    void NovaLinha(int prCodEmp, int prCodCol, int prRef, int prTipoCalc, Currency prLiquido);
};

} // namespace folha
