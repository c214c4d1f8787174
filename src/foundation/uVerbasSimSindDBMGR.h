#pragma once
// Pay items included for a union (QRHF_BASE_TVSSIND), read through VW_VERBAS_SIM_SIND_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASSIMSIND_COLUNAS(C)                                                                                      \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, ANOINIVSSIND, "BDANOINIVSSIND")                                                                             \
    C(INT, MESINIVSSIND, "BDMESINIVSSIND")                                                                             \
    C(INT, ANOFIMVSSIND, "BDANOFIMVSSIND")                                                                             \
    C(INT, MESFIMVSSIND, "BDMESFIMVSSIND")                                                                             \
    C(INT, DIAINIVSSIND, "BDDIAINIVSSIND")                                                                             \
    C(INT, DIAFIMVSSIND, "BDDIAFIMVSSIND")                                                                             \
    C(STR, FORMULAREFSIND, "BDFORMULAREFSIND", 2000)                                                                   \
    C(STR, FORMULAVALSIND, "BDFORMULAVALSIND", 2000)

class TVerbasSimSind : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimSind, TVERBASSIMSIND_COLUNAS)
};

class TVerbasSimSindMGR : public tabela::TMgr<TVerbasSimSindMGR, TVerbasSimSind> {
    FOLHA_MGR(TVerbasSimSindMGR, "QRHF_BASE_TVSSIND", "tbTVSSind", tabela::Folha)

public:
    //! The rows of the unions of prSind (a condition on BDCODSINTRAB, empty for all) valid in the period
    //! (YYYYMMDD, both days included); the manager is left on its last row.
    void SelectCalc(const std::string &prSind, int prDatIni, int prDatFim);
    //! SelectCalc of one union (its code bound: one statement serves every union).
    void SelectCalcSindicato(int prCodSind, int prDatIni, int prDatFim);
    //! The run's form: a run reads every union's rows, whatever the company and employee conditions.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! The level's included (BDSIMNAO 0) and excluded (BDSIMNAO 1) rows in one result: prTipoVerba 0 both,
    //! 1 included only, 2 excluded only; prSind a key condition, prRef (YYYYMM) the rows still holding then.
    void Select_RelacaoVerbasAssociadas(const std::string &prSind, int prTipoVerba, int prRef);
    //! The union's rows (0: every union) with the item's description and the union's name, for the lists.
    void SelectConsulta(int prCodSind);
    void CopiaVerbas(int prCodSindDe, int prCodSindPara);
};

} // namespace folha
