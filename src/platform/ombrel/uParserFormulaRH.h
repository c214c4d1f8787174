#pragma once
// The HR formula parser: the base of the payroll interpreter. It knows the company and employee under
// calculation and answers the framework's own names that the interpreter leaves to it: the company
// and employee codes and the day counts of the month (calendar days, days in situation, vacation days).
#include "platform/TDateTime.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <memory>

namespace folha {

class TDAOFactory;
class TFeriadosMGR;
class TRHCOLAB_CONTR;

class TParserFormulaRH : public TParserFormulaJOV {
public:
    explicit TParserFormulaRH(TComponent *prOwner = nullptr);
    ~TParserFormulaRH() override;
    std::string ClassName() const override { return "TParserFormulaRH"; }

    //! Answers "codemp", "codcol", "diasdomes", "diassitmes", "diasfermes"; others go to the framework.
    bool GetValue(const std::string &name, Variant &value, TArgs &args) override;

    //! The contract data set whose current row is the employee under calculation (not owned).
    void SetContrato(TRHCOLAB_CONTR *prContrato) { FContrato = prContrato; }
    //! Company and employee without a contract data set (set explicitly; the data set wins when set).
    void SetColaborador(int prCodEmp, int prCodCol) {
        FCodEmp = prCodEmp;
        FCodCol = prCodCol;
    }
    int GetCODEMP() const;
    int GetCODCOL() const;

    //! Situations of the employees (rows with BDCODEMP, BDCODCOL, BDDATAINISIT, BDDATAFIMSIT; not owned).
    void SetDaoSit(TDAOFactory *prDaoSit) { FDAOSit = prDaoSit; }
    //! Vacations of the employees (rows with BDCODEMP, BDCODCOL, BDINIPERGOZOFE, BDFIMPERGOZOFE; not owned).
    void SetDaoFer(TDAOFactory *prDaoFer) { FDAOFer = prDaoFer; }

    //! The date is a holiday for the company (its state and city) or for the union (0: none). The
    //! calendar is read on first use and kept for the interpreter's life.
    bool IsFeriado(TDateTime prData, int prCodEmp, int prSindicato);

    //! Calendar days of the reference month (FReferencia).
    int DiasDoMes() const;
    //! Days of the reference month the employee spends in situations (an open end runs to the month's end).
    int DiasSitMes();
    //! Days of the reference month the employee spends on vacation.
    int DiasFerMes();
    //! Days of the reference month in the first 15 days of a sickness (situation group 8) or of a work
    //! accident (group 5), which the company pays; 0 when the situations carry no group (BDGRUPOSIT).
    int DiasSitAuxDoe15();
    int DiasSitAciTrab15();

    TDAOFactory *FDAOSit = nullptr;
    TDAOFactory *FDAOFer = nullptr;

protected:
    //! Days of the reference month covered by the employee's rows of a reader, each day counted once.
    int DiasNoMes(TDAOFactory *prDao, const char *prIni, const char *prFim);
    //! The same, only of the situations of one group (BDGRUPOSIT).
    int DiasNoMes(TDAOFactory *prDao, const char *prIni, const char *prFim, int prGrupo);

    TRHCOLAB_CONTR *FContrato = nullptr;
    int FCodEmp = 0, FCodCol = 0;
    std::unique_ptr<TFeriadosMGR> FDAOFeriados; //!< the holidays of the calendar, read on first use
};

} // namespace folha
