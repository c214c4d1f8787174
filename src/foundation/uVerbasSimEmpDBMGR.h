#pragma once
// Pay items included for a company (QRHF_EMP_TVSEMP), read by the calculation through VW_VERBAS_SIM_EMP_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASSIMEMP_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSEMP, "BDANOINIVSEMP")                                                                               \
    C(INT, MESINIVSEMP, "BDMESINIVSEMP")                                                                               \
    C(INT, ANOFIMVSEMP, "BDANOFIMVSEMP")                                                                               \
    C(INT, MESFIMVSEMP, "BDMESFIMVSEMP")                                                                               \
    C(INT, DIAINIVSEMP, "BDDIAINIVSEMP")                                                                               \
    C(INT, DIAFIMVSEMP, "BDDIAFIMVSEMP")                                                                               \
    C(STR, FORMULAREFAUXEMP, "BDFORMULAREFAUXEMP", 2000)                                                               \
    C(STR, FORMULAREFEMP, "BDFORMULAREFEMP", 2000)                                                                     \
    C(STR, FORMULAVALEMP, "BDFORMULAVALEMP", 2000)

class TVerbasSimEmp : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimEmp, TVERBASSIMEMP_COLUNAS)
};

class TVerbasSimEmpMGR : public tabela::TMgr<TVerbasSimEmpMGR, TVerbasSimEmp> {
    FOLHA_MGR(TVerbasSimEmpMGR, "QRHF_EMP_TVSEMP", "tbTVSEmp", tabela::Folha)

public:
    //! The company's rows (prEmp: a condition on BDCODEMP, empty for every company) valid in the period
    //! prDatIni..prDatFim (YYYYMMDD, both days included), searchable by company and first day.
    void SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim);
    //! The run's form: the company condition; the employee condition does not reach this level.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! Replaces the pay items of company prCodEmpPara with a copy of those of prCodEmpDe.
    //! The level's included (BDSIMNAO 0) and excluded (BDSIMNAO 1) rows in one result: prTipoVerba 0 both,
    //! 1 included only, 2 excluded only; prEmp a key condition, prRef (YYYYMM) the rows still holding then.
    void Select_RelacaoVerbasAssociadas(const std::string &prEmp, int prTipoVerba, int prRef);
    void CopiaVerbas(int prCodEmpDe, int prCodEmpPara);
    //! The rows of the company (0: every company) with the item's description and the company's name in
    //! the session's reference month, for the host's lists.
    void SelectConsulta(int prCodEmp);
    //! Writes one row, keyed by company, pay item and first day (0 for a part not given).
    void pInsert(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim, int prMesFim,
                 int prAnoFim, const std::string &prFormRefAux, const std::string &prFormRef,
                 const std::string &prFormVal);
    //! Deletes the row of company, pay item and first day.
    void pDelete(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni);
    //! Loads the row of company, pay item and first day; true when there is one.
    bool Search(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni);
};

} // namespace folha
