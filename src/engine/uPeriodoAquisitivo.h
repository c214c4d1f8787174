#pragma once
// Vacation acquisition periods of an employee as of a date, read from the vacation records, the
// absences and the situations of the employee's whole service.
//
// The periods run year by year from the admission. A period completed by the date is expired, or due
// in double once its concession year (the twelve months after it) has passed; the period running at
// the date gives one twelfth per month of service (a last fraction of 15 days or more counts as a
// month). At a termination whose notice is indemnified the contract lasts to the notice's projection
// (CLT art. 487 §1): a period the projection completes is expired, not proportional, and a concession
// year the projection passes makes its period due in double. A period is worth 30 days, less by its unjustified
// absences (6 to 14: 24, 15 to 23: 18, 24 to 32: 12, more: lost), and is lost after more than six months of benefits
// for sickness or accident or more than 30 days of unpaid leave. Days already enjoyed or sold in a period (the vacation
// records) are taken off its days.
#include "foundation/uCalcPeriodos.h"
#include "platform/Variant.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TCalculo;
class TDAOFactory;
class TIntCalc;

//! One acquisition period as of a date.
struct TPeriodoAquisitivoData {
    int Ini = 0, Fim = 0; //!< day numbers
    TTipoFerias Tipo = TTipoFerias::tfProporcionais;
    bool Perdido = false;
    bool Completo = false; //!< the period ended by the date
    Currency Direito;      //!< days the period gives by the date, after its absences
    Currency Liquido;      //!< days still due
    int Gozados = 0;       //!< days already enjoyed
    int Abonados = 0;      //!< days already sold
    int Faltas = 0;        //!< unjustified absences counted by the date
    int Avos = 0;          //!< twelfths of service of the period by the date (12 when completed)
    Currency Integral;     //!< days the whole period gives by its absences so far (0 when lost)
    //! The vacation records of the period: code and first day enjoyed, in code order.
    std::vector<std::pair<int, TDateTime>> Registros;
    int Dados() const { return Gozados + Abonados; }
};

namespace uPeriodoAquisitivo {
//! Days a whole period is worth by its unjustified absences (0: lost): 30 up to 5, 24 up to 14, 18 up to
//! 23, 12 up to 32.
int DiasPorFaltas(int prFaltas);
} // namespace uPeriodoAquisitivo

//! The acquisition periods of the interpreter's current employee as of prAte; prProjecao, when after
//! prAte, is the end of the indemnified notice that a termination on prAte projects: the periods started
//! by prAte are completed and typed as of it (their days stay those served by prAte).
std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(TIntCalc &p, TDateTime prAdmissao, TDateTime prAte,
                                                           TDateTime prProjecao = TDateTime());
//! The same for any employee, given the rows of his situations (with their group, BDGRUPOSIT) and of
//! his whole-day absences over the service up to prAte; either may be null (none). prPagasAte: only the
//! vacations paid by prAte (their payment date, else their first day) count as taken, as a provision
//! needs: a vacation scheduled for later is still owed.
std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(int prEmp, int prCol, TDateTime prAdmissao, TDateTime prAte,
                                                           TDAOFactory *prSituacoes, TDAOFactory *prFaltas,
                                                           bool prPagasAte = false, TDateTime prProjecao = TDateTime());
//! One vacation record of an employee as the periods read it.
struct TRegistroFeriasPeriodo {
    int Inicio = 0; //!< start of its acquisition period (day number)
    int Codigo = 0;
    TDateTime IniGozo;
    int Gozados = 0, Abonados = 0;
    int Paga = 0; //!< payment date, else first day enjoyed (day number; 0: none)
};
//! The employee's vacation records, by period start and code.
std::vector<TRegistroFeriasPeriodo> RegistrosDeFerias(int prEmp, int prCol);
namespace uPeriodoAquisitivo {
//! The columns of QRH_EMP_TFERIAS a record is read from, in the order RegistroDaLinha takes them, and
//! the order of an employee's records.
extern const char *const ColunasRegistro;
extern const char *const OrdemRegistros;
//! A record from a row of those columns, starting at column prDe.
TRegistroFeriasPeriodo RegistroDaLinha(const std::vector<Variant> &l, size_t prDe);
} // namespace uPeriodoAquisitivo
//! The same from given records (instead of reading them).
std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(int prEmp, int prCol, TDateTime prAdmissao, TDateTime prAte,
                                                           const std::vector<TRegistroFeriasPeriodo> &prRegistros,
                                                           TDAOFactory *prSituacoes, TDAOFactory *prFaltas,
                                                           bool prPagasAte, TDateTime prProjecao = TDateTime());
//! The employee's situations touching [prIni, prFim] (YYYYMMDD) with their kind's group, and his
//! whole-day absences in it, read into new data sets.
void LeSituacoesEFaltas(int prEmp, int prCol, int prIni, int prFim, std::unique_ptr<TDAOFactory> &prSituacoes,
                        std::unique_ptr<TDAOFactory> &prFaltas);

//! The acquisition periods of the employees of a calculation, as lists handed to the averages and to
//! the termination items. A list lives until the next one is asked for.
class TPeriodoAquisitivo {
public:
    //! The employees of the conditions who leave in the reference; their periods are read through the
    //! calculation's interpreter, on the calculation's current row, with the notice's projection of the
    //! row's termination (BDPROJECAOAVISO).
    void Select_Colaboradores_Com_Rescisao(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                           int prReferencia, TCalculo *prCalculo, int prTipoRescisao);
    //! The employees of the conditions who left in the reference, for the HomologNet document: their
    //! periods are read on the calculation's current row.
    void Select_Colaboradores_Rescisao(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                       int prReferencia, TCalculo *prCalculo) {
        Select_Colaboradores_Com_Rescisao(prCondEmpresa, prCondColaborador, prReferencia, prCalculo, 0);
    }
    //! Every period as of the termination on prData, with the notice's projection of the row's termination:
    //! one entry per period, whatever vacation records it has.
    TListPerAqui *GetListaPerAquisHomologNet(int prCodEmp, int prCodCol, TDateTime prData);
    //! The employees of the conditions, for their vacation in the reference.
    void Select_Colaboradores(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia,
                              TCalculo *prCalculo);
    //! The periods that the termination on prData settles: those with days still due, and one whose
    //! days were enjoyed beyond what it gave. Empty for another employee than the calculation's row.
    TListPerAqui *GetListaPerAquisRescisao(int prCodEmp, int prCodCol, int prCodFerias, TDateTime prData);
    //! Every period as of prData, one entry per vacation record of a period (a period without a record
    //! is one entry of code 0).
    TListPerAqui *GetListaPerAquis(int prCodEmp, int prCodCol, int prCodFerias, int prDias, int prAbono,
                                   TDateTime prData);
    //! The periods the monthly vacation provision values as of prData (the month's last day, or the
    //! termination): every open period (the running one, completed ones with days due), those that had a
    //! balance last month (a row of prComSaldo on BDCODEMP;BDCODCOL;BDINIPERAQUISPFER) and a lost one
    //! when it is the last; each with its days by the date and by the end of last month.
    TListPerAqui *GetListaPerAquisProvisao(int prCodEmp, int prCodCol, TDateTime prData, TDAOFactory *prComSaldo);
    //! The employee of the conditions ("BDCODEMP = 1", "BDCODCOL = 12": codes only) for a vacation in
    //! the reference, without a calculation: his contract's admission is read (TemColaborador tells
    //! whether he was found). The import asks for every employee (prSomenteAtivos false); a termination
    //! does not hide his periods here.
    void Select_Colaboradores(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia,
                              bool prSomenteAtivos);
    bool TemColaborador() const { return FTemColaborador; }
    TDateTime GetDATAADMCOL() const { return FAdmissao; }
    //! The periods a vacation from prIniGozo of prDiasGozo days is taken from, as a collective vacation
    //! takes them (the employee of Select_Colaboradores, as of the day before the vacation): the
    //! completed periods, not lost, with days still due, oldest first, then the running period, whose
    //! proportional days a collective vacation may also take. FSaldoInicial is the days due before
    //! this vacation. prAbono, prDiasAbono and prRecalcula are kept for the schedule's rules: a
    //! collective vacation sells no days and is not scheduled again here.
    TListPerAqui *GetListaPerAquisFerColetivas(int prCodEmp, int prCodCol, TDateTime prIniGozo, int prDiasGozo,
                                               bool prAbono, int prDiasAbono, bool prRecalcula);
    //! The last period of the list last returned (nullptr when empty).
    const TPerAqui *GetLastPerAquis() const;
    void Clear();

    //! Provision mode: the list is the provision's (GetListaPerAquisProvisao).
    bool FProvisao = false;
    //! The date the provision values the periods at (the month's last day, or the termination).
    TDateTime FDataPagFer;

private:
    //! The calculation's current employee's vacation records, situations (with their group) and whole-day
    //! absences for his periods up to prData: from the readings of the calculation's page of employees
    //! when it read one (every row of theirs: the periods count only the days inside each), else his own.
    void LeDoColaborador(int prCodEmp, int prCodCol, TDateTime prAdmissao, TDateTime prData,
                         std::vector<TRegistroFeriasPeriodo> &prRegistros, std::unique_ptr<TDAOFactory> &prSituacoes,
                         std::unique_ptr<TDAOFactory> &prFaltas);
    //! The periods of the calculation's current employee; empty for anyone else.
    std::vector<TPeriodoAquisitivoData> Periodos(int prCodEmp, int prCodCol, TDateTime prData,
                                                 TDateTime prProjecao = TDateTime());
    TCalculo *FCalculo = nullptr;
    bool FTemColaborador = false;
    TDateTime FAdmissao;
    int FReferencia = 0;
    int FTipoRescisao = 0;
    TListPerAqui FLista;
};

} // namespace folha
