#pragma once
// The FGTS Digital amounts of one worker for one competence (QRHF_EMP_FGTSDIG_TRAB), as the FGTS Digital
// portal calculated them, and their manager: the rows of a competence beside the FGTS the stored payrolls
// hold for each worker and month.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define FGTSDIG_TRAB_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(STR, CNPJEMP, "BDCNPJEMP", 20)                                                                                   \
    C(STR, NOMEMP, "BDNOMEMP", 100)                                                                                    \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(STR, NOMECOL, "BDNOMECOL", 100)                                                                                  \
    C(STR, CPFCOL, "BDCPFCOL", 14)                                                                                     \
    C(STR, MATCOL, "BDMATCOL", 30)                                                                                     \
    C(INT, CATEGORIA, "BDCATEGORIA")                                                                                   \
    C(DATE, DATAADM, "BDDATAADM")                                                                                      \
    C(BOOL, TOMADOR, "BDTOMADOR")                                                                                      \
    C(INT, COMPAPU, "BDCOMPAPU")                                                                                       \
    C(INT, COMPREF, "BDCOMPREF")                                                                                       \
    C(DATE, VCTODEB, "BDVCTODEB")                                                                                      \
    C(STR, TIPODEP, "BDTIPODEP", 30)                                                                                   \
    C(MONEY, BASEREMUNTOTAL, "BDBASEREMUNTOTAL")                                                                       \
    C(MONEY, BASEREMUNTOTAL_RES, "BDBASEREMUNTOTAL_RES")                                                               \
    C(MONEY, BASEREMUNTOTAL_13, "BDBASEREMUNTOTAL_13")                                                                 \
    C(MONEY, BASEFGTS_IND, "BDBASEFGTS_IND")                                                                           \
    C(MONEY, VALORFGTS, "BDVALORFGTS")                                                                                 \
    C(MONEY, VALORFGTS_RES, "BDVALORFGTS_RES")                                                                         \
    C(MONEY, VALORFGTS_13, "BDVALORFGTS_13")                                                                           \
    C(MONEY, VALORFGTS_IND, "BDVALORFGTS_IND")                                                                         \
    C(MONEY, JUROS, "BDJUROS")                                                                                         \
    C(MONEY, ATUALMONET, "BDATUALMONET")                                                                               \
    C(MONEY, MULTA, "BDMULTA")                                                                                         \
    C(MONEY, MULTA40, "BDMULTA40")                                                                                     \
    C(MONEY, BMULTA40, "BDBMULTA40")                                                                                   \
    C(MONEY, TOTAL, "BDTOTAL")                                                                                         \
    C(STR, ORIGEM, "BDORIGEM", 60)

//! One worker's FGTS Digital amounts of a competence. BDCOMPAPU is the competence of the calculation,
//! BDCOMPREF the one the amounts refer to; BDTOMADOR whether the row belongs to a service taker.
class TQRHF_EMP_FGTSDIG_TRAB : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_FGTSDIG_TRAB, FGTSDIG_TRAB_COLUNAS)
};

//! The FGTS the stored payrolls of a worker and month hold, with its base and the worker's rate.
struct TFGTSFolhaTrabalhador {
    Currency Base, FGTS, Percentual;
};

class TQRHF_EMP_FGTSDIG_TRABMGR : public tabela::TMgr<TQRHF_EMP_FGTSDIG_TRABMGR, TQRHF_EMP_FGTSDIG_TRAB> {
    FOLHA_MGR(TQRHF_EMP_FGTSDIG_TRABMGR, "QRHF_EMP_FGTSDIG_TRAB", "tbFGTSDigTrab", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(FGTSDigTrab)

public:
    //! The rows whose amounts refer to the competence prRef (YYYYMM), of the companies of prEmp (a
    //! condition on BDCODEMP, "" for all), by company, worker and kind of deposit.
    void SelectCompetencia(const std::string &prEmp, int prRef);
    //! The same rows, each with BDFGTSFOLHA: the FGTS the stored payrolls of the worker and month hold
    //! (the normal or split payroll with its vacation and termination 13th, the 13th-salary advance and the
    //! 13th salary).
    void SelectComparacaoFolha(const std::string &prEmp, int prRef);
    //! Appends a row (after PrepareGravacao) for the worker and competences, with the company's and the
    //! worker's identification from the registers, not a service taker's; false (nothing appended) when
    //! the company has no such worker.
    bool AppendTrabalhador(int prCodEmp, int prCodCol, int prCompApu, int prCompRef);
    static TFGTSFolhaTrabalhador FGTSFolha(int prCodEmp, int prCodCol, int prRef);
};

} // namespace folha
