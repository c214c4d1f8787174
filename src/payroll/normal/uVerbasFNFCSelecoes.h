#pragma once
// Data-access units the normal payroll offers to the host: a row class of prepared pay items per cost
// centre, the calculated items of the normal and complementary payrolls with the bases of their payroll
// (for averages), and the income-tax record rows of the final record types (9997 and above).
#include "foundation/uFichaIRRFMGR.h"
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <vector>

namespace folha {

#define TVERBAPREPFN_COLUNAS(C)                                                                                        \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVPFN, "BDREFVPFN")                                                                                      \
    C(REAL, REFAUXVPFN, "BDREFAUXVPFN")                                                                                \
    C(REAL, VALVPFN, "BDVALVPFN")                                                                                      \
    C(BOOL, IGNREFAVPFN, "BDIGNREFAVPFN")                                                                              \
    C(BOOL, IGNREFVPFN, "BDIGNREFVPFN")                                                                                \
    C(BOOL, IGNVALVPFN, "BDIGNVALVPFN")

//! Prepared pay items of an employee per cost centre; its creator binds it to a table of these columns.
class TVerbaPrepFN : public TDAOFactory {
    FOLHA_TABELA(TVerbaPrepFN, TVERBAPREPFN_COLUNAS)
};

class TVerbaPrepFNMGR : public TVerbaPrepFN {
public:
    using TVerbaPrepFN::TVerbaPrepFN;
    bool Inicializa() override {
        TDAOFactory::Inicializa();
        return true;
    }
};

#define TSPVERBAS_FN_FC_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF, "BDREF")                                                                                               \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, CLAVER, "BDCLAVER", 20)                                                                                     \
    C(REAL, REFV, "BDREFV")                                                                                            \
    C(REAL, REFAUXV, "BDREFAUXV")                                                                                      \
    C(REAL, VALV, "BDVALV")                                                                                            \
    C(STR, IGNREFAV, "BDIGNREFAV", 5)                                                                                  \
    C(STR, IGNREFV, "BDIGNREFV", 5)                                                                                    \
    C(STR, IGNVALV, "BDIGNVALV", 5)                                                                                    \
    C(DATE, DATABAIXA, "BDDATABAIXA")                                                                                  \
    C(MONEY, BFGTS, "BDBFGTS")                                                                                         \
    C(MONEY, FGTS, "BDFGTS")                                                                                           \
    C(MONEY, FGTSCS, "BDFGTSCS")                                                                                       \
    C(MONEY, BFGTS13, "BDBFGTS13")                                                                                     \
    C(MONEY, FGTS13, "BDFGTS13")                                                                                       \
    C(MONEY, FGTS13CS, "BDFGTS13CS")                                                                                   \
    C(MONEY, MAIORREM, "BDMAIORREM")                                                                                   \
    C(MONEY, BINSS, "BDBINSS")                                                                                         \
    C(MONEY, ALIQINSS, "BDALIQINSS")                                                                                   \
    C(MONEY, INSS, "BDINSS")                                                                                           \
    C(MONEY, BIRRF, "BDBIRRF")                                                                                         \
    C(MONEY, ALIQIRRF, "BDALIQIRRF")                                                                                   \
    C(MONEY, IRRF, "BDIRRF")                                                                                           \
    C(MONEY, BINSS13, "BDBINSS13")                                                                                     \
    C(MONEY, ALIQINSS13, "BDALIQINSS13")                                                                               \
    C(MONEY, INSS13, "BDINSS13")                                                                                       \
    C(MONEY, BIRRF13, "BDBIRRF13")                                                                                     \
    C(MONEY, ALIQIRRF13, "BDALIQIRRF13")                                                                               \
    C(MONEY, IRRF13, "BDIRRF13")                                                                                       \
    C(MONEY, BSALFAM, "BDBSALFAM")                                                                                     \
    C(MONEY, SALFAM, "BDSALFAM")                                                                                       \
    C(MONEY, BRAIS, "BDBRAIS")                                                                                         \
    C(MONEY, SALBASE, "BDSALBASE")                                                                                     \
    C(MONEY, DEP, "BDDEP")

//! A row of the calculated items of the normal and complementary payrolls.
class TSPVerbas_FN_FC : public TDAOFactory {
    FOLHA_TABELA(TSPVerbas_FN_FC, TSPVERBAS_FN_FC_COLUNAS)
};

class TSPVerbas_FN_FCMGR : public TSPVerbas_FN_FC {
public:
    using TSPVerbas_FN_FC::TSPVerbas_FN_FC;
    static TSPVerbas_FN_FCMGR *CreateMgr(TComponent *prOwner);
    bool Inicializa() override {
        TDAOFactory::Inicializa();
        return true;
    }
    //! Opens the items of the company and employee conditions, of the competences from prCompetenciaInicial
    //! to prCompetenciaFinal (0: unbounded) and of the pay items whose classification starts with one of
    //! prClassificacaoVerbas (none: every item), ordered by company, employee, month and item.
    void SelectCalcMedias(const std::string &prEmp, const std::string &prCol, int prCompetenciaInicial,
                          int prCompetenciaFinal, const std::vector<std::string> &prClassificacaoVerbas);
    //! Positions on the employee's first row; false when there is none or nothing was opened.
    bool SearchCalculo(int prEmp, int prCol);
    //! The classification filter handed to the procedure (each classification quoted as a text).
    static std::string FiltroClassificacoes(const std::vector<std::string> &prClassificacaoVerbas);

private:
    bool FAberto = false;
};

//! The income-tax record rows of the final record types (9997 and above) of an income-tax month.
class TFichaIRRFFichaMGR : public TFichaIRRFMGR {
public:
    using TFichaIRRFMGR::TFichaIRRFMGR;
    //! prCad: of the editing data module.
    static TFichaIRRFFichaMGR *CreateFichaMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override {
        TFichaIRRFMGR::Inicializa();
        return true;
    }
    //! The rows of the income-tax month prRefCalc.
    void Select_CalculoFF(const std::string &prEmp, const std::string &prCol, int prRefCalc);
    //! The same rows dated before the payment date prDataPgto (prDataRescisao is not read).
    void Select_CalculoFF(const std::string &prEmp, const std::string &prCol, int prRefCalc, TDateTime prDataPgto,
                          TDateTime prDataRescisao);
    //! The same rows for a complementary payroll; with prRRA, no row (the columns only).
    void Select_Calculo_ComplementarFF(const std::string &prEmp, const std::string &prCol, int prRefCalc,
                                       TDateTime prDataPgto, bool prRRA);
};

} // namespace folha
