#pragma once
// How the income tax of a calculation was worked out (QRHF_CALC_IR_DETALHAMENTO): one row per
// employee, calculation type, period taxed, agreement, payment reference, taker order and kind of
// IR calculation. The calculation base opens the write set on first use; the IR detail report
// selects it.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <string>

namespace folha {

class TEdit_Codigo_Search_JOV;
class TEdit_ColCon;

#define TQRHF_CALC_IR_DETALHAMENTO_COLUNAS(C)                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, TIPOCALC, "BDTIPOCALC")                                                                                     \
    C(INT, REFINICIAL, "BDREFINICIAL")                                                                                 \
    C(INT, REFFIM, "BDREFFIM")                                                                                         \
    C(INT, CODACD, "BDCODACD")                                                                                         \
    C(INT, REFERENCIA, "BDREFERENCIA")                                                                                 \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, TIPOCALCIR, "BDTIPOCALCIR")                                                                                 \
    C(INT, REFINIPEREFEITO, "BDREFINIPEREFEITO")                                                                       \
    C(MONEY, BASEBRUTA, "BDBASEBRUTA")                                                                                 \
    C(MONEY, INSS, "BDINSS")                                                                                           \
    C(MONEY, PENSAO, "BDPENSAO")                                                                                       \
    C(MONEY, DEPENDENTES, "BDDEPENDENTES")                                                                             \
    C(MONEY, SIMPLIFICADO, "BDSIMPLIFICADO")                                                                           \
    C(MONEY, BASELIQUIDA, "BDBASELIQUIDA")                                                                             \
    C(MONEY, PERCIRRF, "BDPERCIRRF")                                                                                   \
    C(MONEY, VALPARCDED, "BDVALPARCDED")                                                                               \
    C(MONEY, MESESRRA, "BDMESESRRA")                                                                                   \
    C(MONEY, VALORIRRF, "BDVALORIRRF")

class TQRHF_CALC_IR_DETALHAMENTO : public TDAOFactory {
    FOLHA_TABELA(TQRHF_CALC_IR_DETALHAMENTO, TQRHF_CALC_IR_DETALHAMENTO_COLUNAS)

public:
    //! The setter keeps the name the callers know.
    void SetBDREFINIPEREFEITO(int prValor) { SetREFINIPEREFEITO(prValor); }
};

class TQRHF_CALC_IR_DETALHAMENTOMGR : public tabela::TMgr<TQRHF_CALC_IR_DETALHAMENTOMGR, TQRHF_CALC_IR_DETALHAMENTO> {
    FOLHA_MGR(TQRHF_CALC_IR_DETALHAMENTOMGR, "QRHF_CALC_IR_DETALHAMENTO", "tbQRHF_CALC_IR_DETALHAMENTO", tabela::JOV)
    FOLHA_GRAVACAO(IRDetalhamento)

public:
    //! The key the writer looks a row up by before adding to it.
    static constexpr const char *Chave =
        "BDCODEMP;BDCODCOL;BDTIPOCALC;BDREFINICIAL;BDREFFIM;BDCODACD;BDREFERENCIA;BDORDEM;BDTIPOCALCIR";

    static TQRHF_CALC_IR_DETALHAMENTOMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, Modulos.Modulo(prCad), TPostType::tpFirst0);
    }
    //! Opens the empty write set.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_CALC_IR_DETALHAMENTO"); }

    //! Keeps the filters of the IR detail report: the employees' situation and the conditions on the
    //! taker (kept, takes no part in the report), class (BDCODCLA), union (BDCODSINTRAB) and job
    //! function (BDCODTFUC) written by the host, empty for none.
    void pSetFiltros(TSituacaoFuncionario prSitColaborador, const std::string &prTomador, const std::string &prClasse,
                     const std::string &prSindicato, const std::string &prFuncao);
    //! The situation filter as the call of the selectable procedure that lists the employees in that
    //! situation over the effect period of the agreement of the rows of the payment reference prRef
    //! (conditions prEmp and prCol on alias IRD); empty for every employee.
    std::string fBuscaFiltros(const std::string &prEmp, const std::string &prCol, int prRef);
    //! Loads the rows of the IR detail report of the companies and employees picked in the edits, of
    //! one calculation type and payment reference: kinds 0 and 1 of IR calculation (never the
    //! accumulated income), with the employee's name, tax id, admission, class and union.
    void pFiltraDadosRelatorio(const TEdit_Codigo_Search_JOV *prEditEmpresa, const TEdit_ColCon *prEditColaborador,
                               int prTipoCalc, int prRef);

    TSituacaoFuncionario FSitColaborador = TSituacaoFuncionario::tcTodosFuncionarios;
    std::string FTomador, FFuncao, FSindicato, FClasse;
};

} // namespace folha
