#pragma once
// What the monthly count of transport and meal vouchers reads of each employee and how it counts: the
// working week, the routes and the meal agreements in force, the counting interpreter (working days of the
// period less holidays, vacations, leaves and whole-day absences, times the trips or meals of each day),
// the lock of launches, and the run shared by the two voucher managers (batches of deletions and inserts
// written together, progress, skipped companies).
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace folha {

class TEmpCalc;
class TFeriadosMGR;
class TFaltasItensMGR;
class TFeriasMGR;
class TSitColMGR;
class TSQLMGR;
class TInconsistencias_JOV;
class TfrStatusProcesso;

//! Which computed rows a deletion reaches: every row, only those counted (0) or only those typed (1).
enum class TTipoApuracao { taNenhum, taAutomatico, taManual };

//! The contracts of a voucher run: one row per contract active in the period, with the voucher flags
//! (BDCALCVALETRANSP, BDCALCVALEREFEICAO), admission, termination, union and salary.
using TRHCOLAB_CONTR_VT = TRHCOLAB_CONTR;
using TRHCOLAB_CONTR_VR = TRHCOLAB_CONTR;

//! The working week of the employees (QRH_EMP_TQHDIAS), the version in force in a month per employee.
class TQHDiasMGR : public tabela::TMgr<TQHDiasMGR> {
    FOLHA_MGR(TQHDiasMGR, "QRH_EMP_TQHDIAS", "tbQHDias", tabela::RHEmpresa)

public:
    //! The week in force in prRef of each employee of the conditions (over BDCODEMP and BDCODCOL).
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prTipo = -1);
    //! The employee works on that day of the week: his week's flag, Monday to Friday without a week.
    bool DiaDeTrabalho(int prCodEmp, int prCodCol, TDateTime prData);
};

//! The routes of the employees (QRHF_EMP_TITICOL) in force in a month, with the trips of each day.
class TItiColMGR : public tabela::TMgr<TItiColMGR> {
    FOLHA_MGR(TItiColMGR, "QRHF_EMP_TITICOL", "tbItiCol", tabela::FolhaEmpresa)

public:
    //! Per employee of the conditions and route, the latest row not after prCompetencia, when it still
    //! gives trips (BDQTDDIA above 0): BDCODEMP, BDCODCOL, BDCODITI, BDQTDDIA.
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia);
};

//! The meal agreements of the employees (QRHF_EMP_TCONVREFCOL) in force in a month.
class TQRHF_EMP_TCONVREFCOLMGR : public tabela::TMgr<TQRHF_EMP_TCONVREFCOLMGR> {
    FOLHA_MGR(TQRHF_EMP_TCONVREFCOLMGR, "QRHF_EMP_TCONVREFCOL", "tbConvRefCol", tabela::FolhaEmpresa)

public:
    //! Per employee of the conditions and agreement, the latest row not after prRef with meals per day
    //! above 0: BDCODEMP, BDCODCOL, BDCODCONVREF, BDQTDDIA.
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
};

//! The interpreter that counts the vouchers of the employee on which FColCon stands.
class TParserApuracaoVales : public TParserFormulaRH {
public:
    using TParserFormulaRH::TParserFormulaRH;
    std::string ClassName() const override { return "TParserApuracaoVales"; }

    TEmpCalc *FDAOEmp = nullptr;                          //!< company parameters (closing day)
    TFeriadosMGR *FDAOFeri = nullptr;                     //!< holidays
    TQHDiasMGR *FDAOQHDias = nullptr;                     //!< working weeks
    TFaltasItensMGR *FDAOFal = nullptr;                   //!< whole-day absences
    TRHCOLAB_CONTR *FColCon = nullptr;                    //!< the run's contracts, on the employee
    TItiColMGR *FDAOItinerarios = nullptr;                //!< routes (transport)
    TQRHF_EMP_TCONVREFCOLMGR *FDAOConvRefeicao = nullptr; //!< meal agreements (meal)

    //! Appends to prResultado the employee's transport rows of the reference month: per route in force,
    //! the working days of the voucher period times the route's trips per day; nothing when the employee
    //! does not take transport vouchers or has no day to work.
    void SetApuracaoValeTransporte(TDAOFactory &prResultado);
    //! The same for the meal agreements, over prDataIni..prDataFim, with the period key.
    void SetApuracaoValeRefeicao(TDAOFactory &prResultado, TDateTime prDataIni, TDateTime prDataFim);

    //! Days the employee works from prIni to prFim, both included, narrowed to his admission and
    //! termination: days of his week, not holidays of his company or union, not on vacation, in a
    //! leave or absent for the whole day.
    int DiasDeVale(TDateTime prIni, TDateTime prFim);

private:
    bool Cobre(TDAOFactory *prDao, const char *prIni, const char *prFim, int prEmp, int prCol, int prDia);
};

//! The voucher period of a competence: with a closing day of 1 to 28, from the day after it in the
//! previous month to that day of the competence; otherwise the calendar month.
std::pair<TDateTime, TDateTime> PeriodoValeTransporte(int prFechamento, int prCompetencia);

//! The period key of a meal count: both dates as YYYYMMDD, joined.
std::string ChavePeriodoVale(TDateTime prIni, TDateTime prFim);

//! The company's launches of the month are locked for the process of that form.
bool TemBloqueioDeLancamentos(TSQLMGR &prSQL, int prCodEmp, int prRef, const std::string &prFormulario, int prTipo,
                              int prCodCol);

//! A new in-memory result of the counting interpreter, with the columns of the table's rows.
std::unique_ptr<TDAOFactory> CriaResultadoApuracao(bool prRefeicao);

//! The where text of a deletion by filter: each code above 0 and the kind of rows, joined by " and ".
std::string WhereDeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo);
//! The where text of the consultation over the alias; without a company and with prVazio, no row.
std::string WhereConsultaApuracao(const std::string &prAlias, int prCodEmp, int prCodCol, int prCompetencia,
                                  bool prVazio);

//! What a voucher count reads besides its routes or agreements, loaded once for the run (shared pointers:
//! the managers that hold them see these classes declared only): the company
//! parameters of prRef, holidays, working weeks of prRef, whole-day absences, vacations and leaves of the
//! period prIni..prFim. An item already loaded is kept.
struct TAuxiliaresVales {
    std::shared_ptr<TEmpCalc> &EmpCalc;
    std::shared_ptr<TFeriadosMGR> &Feriados;
    std::shared_ptr<TQHDiasMGR> &QHDias;
    std::shared_ptr<TFaltasItensMGR> &Faltas;
    std::shared_ptr<TFeriasMGR> &Ferias;
    std::shared_ptr<TSitColMGR> &Sit;
    void Carrega(const std::string &prCodEmp, const std::string &prCodCol, int prRef, TDateTime prIni, TDateTime prFim);
    void Libera();
    //! Hands the loaded items to the interpreter.
    void Entrega(TParserApuracaoVales &prParser, TRHCOLAB_CONTR *prContratos);
};

//! The counting run shared by the two voucher managers.
struct TExecucaoApuracao {
    TRHCOLAB_CONTR *Contratos = nullptr;
    TEmpCalc *Empresas = nullptr;
    TInconsistencias_JOV *Inconsistencias = nullptr;
    TfrStatusProcesso *Progresso = nullptr;
    int Referencia = 0;                            //!< month of the lock test
    std::string Formulario;                        //!< lock form name
    std::string TextoBloqueio;                     //!< what follows "Empresa : N. <user>" for a locked company
    std::string TextoSemFechamento;                //!< what follows "Empresa: N." for a company without closing day
    bool DoPrimeiro = true;                        //!< the run starts from the first contract
    bool Refeicao = false;                         //!< meal vouchers (rows by agreement and period)
    std::function<TDAOFactory *()> NovoGravador;   //!< writer prepared for appending
    std::function<void(TDAOFactory &)> Calcula;    //!< the interpreter on the current contract
    std::function<std::string(int, int)> ApagaMes; //!< statement clearing an employee's month
    std::function<std::string(TDAOFactory &)> ApagaLinha; //!< statement deleting a result row's key
    int Apurados = 0;                                     //!< rows appended
    //! Runs the count; each batch's deletions and inserts are written in one transaction.
    void Executa();
};

} // namespace folha
