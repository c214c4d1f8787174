#pragma once
// The pay items of the 13th-salary kinds (advance, 13th salary, complement) over the employee's
// year. Each configured row counts the months of the year it covers by the 15-day rule: the first
// and the last month count when the row holds 15 or more of their days, the months between always.
// The include layers of the year are read once per selection and walked per employee over his own
// window (admission or 1 January to the termination in the month or 31 December).
#include "engine/uCalculo.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TFeriadosMGR;

//! Months of [prIni, prFim] that count for the 13th salary; 0 when the period is empty.
int MesesDoAno13(TDateTime prIni, TDateTime prFim);

//! How a configured row without an end month ends: December, the reference month, or the reference
//! month only for an employee admitted after 17 January (the advance's proportion kinds).
enum class TFimDoAno13 { Dezembro, MesDaReferencia, MesDaReferenciaApos1701 };

//! An employee's window of the year, YYYYMMDD.
struct TJanelaAno13 {
    int Ini = 0, Fim = 0;
};

//! The AdicionaVerbas of the 13th-salary kinds. With merge (an include layer) a row merges into the
//! item of its code already in the list; without it (an exclude layer) every row is an item of its own.
//! Included rows give the item the months
//! it counts in wPropAno (the salary classes 0.002.x.x.001 count by their configured references),
//! at most 12, its period and the formulas the row fills; a frozen item only gets wProp 12.
//! Excluded rows give their condition formulas and the vacation and 13th-salary exclusion flags.
//! prJanela (nullptr: every row of the layer as read) leaves out the rows outside the window.
void AdicionaVerbasDoAno13(TCalculo &prCalculo, TOrVerba prOrVerba, const std::string &prIndexFields,
                           const std::vector<Variant> &prChave, TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool merge,
                           TFimDoAno13 prFim = TFimDoAno13::Dezembro, const TJanelaAno13 *prJanela = nullptr);

//! The five include layers of the year: employee, company, union, job function and cost centre.
class TCamadasDoAno13 {
public:
    //! The complement has no cost-centre layer.
    explicit TCamadasDoAno13(bool prComCentroDeCusto = true);
    ~TCamadasDoAno13();
    //! Reads the layers of the selection's employees for the whole year.
    void Seleciona(const std::string &prCondEmp, const std::string &prCondCol, int prAno);
    //! Adds the layers to the calculation's items, over the employee's window, in the order union,
    //! company, cost centre, job function, employee (a later layer overrides an earlier one).
    void Adiciona(TCalculo &prCalculo, TFimDoAno13 prFim = TFimDoAno13::Dezembro);
    //! The window of the calculation's current employee in the year of its reference.
    static TJanelaAno13 Janela(TCalculo &prCalculo);
    void Libera();

    std::unique_ptr<TVerbasSimColMGR> FDAOTVSCOLAnt;
    std::unique_ptr<TVerbasSimEmpMGR> FDAOTVSEMPAnt;
    std::unique_ptr<TVerbasSimSindMGR> FDAOTVSSINDAnt;
    std::unique_ptr<TVerbasSimFucMGR> FDAOTVSFUCAnt;
    std::unique_ptr<TVerbasSimCustoMGR> FDAOTVSCCAnt; //!< nullptr without the cost-centre layer

private:
    bool FComCentroDeCusto;
};

//! prData moved back over Saturdays, Sundays and the holidays of the employee's company and union.
//! prFeriados holds the calendar, read on first use (the kind keeps it for the run).
TDateTime DiaUtilAte13(TCalculo &prCalculo, TDateTime prData, std::unique_ptr<TFeriadosMGR> &prFeriados);

} // namespace folha
