#pragma once
// Pay items included for a job function of a plan (QRHF_FUNCOES_TVSFUC), read through
// VW_VERBAS_SIM_FUNCOES_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASSIMFUC_COLUNAS(C)                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODPLAFUC, "BDCODPLAFUC")                                                                                   \
    C(INT, CODTFUC, "BDCODTFUC")                                                                                       \
    C(INT, ANOINIVSFUC, "BDANOINIVSFUC")                                                                               \
    C(INT, MESINIVSFUC, "BDMESINIVSFUC")                                                                               \
    C(INT, ANOFIMVSFUC, "BDANOFIMVSFUC")                                                                               \
    C(INT, MESFIMVSFUC, "BDMESFIMVSFUC")                                                                               \
    C(INT, DIAINIVSFUC, "BDDIAINIVSFUC")                                                                               \
    C(INT, DIAFIMVSFUC, "BDDIAFIMVSFUC")                                                                               \
    C(STR, FORMULAREFFUC, "BDFORMULAREFFUC", 2000)                                                                     \
    C(STR, FORMULAVALFUC, "BDFORMULAVALFUC", 2000)

class TVerbasSimFuc : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimFuc, TVERBASSIMFUC_COLUNAS)
};

class TVerbasSimFucMGR : public tabela::TMgr<TVerbasSimFucMGR, TVerbasSimFuc> {
    FOLHA_MGR(TVerbasSimFucMGR, "QRHF_FUNCOES_TVSFUC", "tbTVSFuc", tabela::Folha)

public:
    //! The rows of the job-function plans that the companies of prEmp (a condition on BDCODEMP, empty for
    //! all) use in the month of prDatFim, valid in the period; a plan comes once per company using it.
    void SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim);
    //! The same with the companies' plan links of the month prMes (YYYYMM).
    void SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim, int prMes);
    //! The run's form: the company condition; the employee condition does not reach this level.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! The level's included (BDSIMNAO 0) and excluded (BDSIMNAO 1) rows in one result: prTipoVerba 0 both,
    //! 1 included only, 2 excluded only; prFuc a key condition, prRef (YYYYMM) the rows still holding then.
    void Select_RelacaoVerbasAssociadas(const std::string &prFuc, int prTipoVerba, int prRef);
    //! The job functions' rows (plan 0: every plan; function 0: every function of the plan) with the item's
    //! description and the names of the plan and of the function, for the lists.
    void SelectConsulta(int prCodPlano, int prCodFuc);
    void CopiaVerbas(int prCodPlaFucDe, int prCodTFucDe, int prCodPlaFucPara, int prCodTFucPara);
};

} // namespace folha
