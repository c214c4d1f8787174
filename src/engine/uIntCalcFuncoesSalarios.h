// The interpreter's formula functions of one family: salaries, hourly rates, days of the month, additionals and union
// values, working-hours reduction. Members of TIntCalc declared inside its class body: engine/uIntCalc.h includes this
// file there, and it is not included anywhere else. Defined in src/functions/uFuncoesSalarios.cpp,
// uFuncoesSalariosAdicionais.cpp, uFuncoesSalariosHoraEspecial.cpp, uFuncoesDias.cpp and uFuncoesReducaoJornada.cpp.

//! Monthly salary of a reference (0: the calculation's), rounded to 2; kept in the cache by reference.
Currency SalMes(int prRef);
//! Monthly salary under a working-hours reduction agreement (the contract's salary without one).
Currency SalMesCovid_19(int prRef);
//! The "salmes" of a formula: the reduction version where the month and the item allow it.
Currency SalMesFormula(int prRef);
Currency SalMesCad();
Currency SalMesFerFol() { return SalMesCad(); }
Currency SalMensal() { return SalMes(0); }
//! Base salary of the contract valid in a reference month (the salary history, else the register).
Currency SalBaseRef(int prRef);
Currency SB();
Currency SalMin(int prRef);
Currency SalDia();
Currency SalHora();
Currency SalHoraHe(bool prSeparaHE, Currency prBaseMediasHE);
//! A special hourly rate of the employee: its special-hour code, its pay item and the rate.
struct TSalHorEsp {
    int CodSHE = 0, CodVer = 0;
    Currency Valor;
};
//! The special hourly rates in force in the reference month (read once per employee and month).
const std::vector<TSalHorEsp> &SalariosHoraEspeciais();
//! Sum of every special hourly rate of the employee.
Currency SalHoraEspHe();
Currency SalHorEspMedias() { return SalHoraEspHe(); }
//! Sum of the rates of a special-hour code or of a pay item (0: every rate).
Currency SomaSalHorEsp(int prCodigo, bool prPorVerba);
//! "salhoresp": the rates of the codes given, of a pay item after "RM", else of the current item.
Currency SalHorEsp(const TArgs &prArgs);
Currency SalHorista(bool prEspecial);
Currency SalHoristaEsp() { return SalHorista(true); }
//! The special hourly rates turned into a month: by the monthly hours, else by 30 daily hours.
Currency SalBaseHorEspMedias();
Currency HorasTrabMes();
//! Daily hours of the contract: its weekly hours over a six-day week.
Currency HorasDiarias();
//! Pay of the contract's daily hours over prDias days at an hourly rate, unrounded.
Currency ValorHorasDosDias(Currency prValorHora, int prDias);
//! Daily and monthly hours, reduced by the agreements of the month where they apply.
Currency HorasDiariasCovid_19();
Currency HorasMensaisCovid_19();
//! Hours hh.mm to decimal hours, and back, only where the company keeps references in hours.
Currency HD2(Currency prValor);
Currency DH2(Currency prValor);
//! Overtime base: the integral values of the items flagged as its base.
Currency GetBaseHE();
Currency FBaseHEParaMedias;           //!< overtime base fixed by the averages (0: none)
std::vector<TSalHorEsp> FSalHorEsp;   //!< special hourly rates of FSalHorEspChave
std::array<int, 3> FSalHorEspChave{}; //!< company, employee and reference of FSalHorEsp
bool FSalHorEspCarregado = false;

// days of the month (src/functions/uFuncoesDias*.cpp)
int DiaAdm();
int DiaRes();
int DiaProj();
bool Fevereiro() const { return FMesCalc == 2; }
//! Divisor of proportional items: 30 or the calendar days, by the company's proportion settings.
int DiasMesCalc(bool prSit, bool prFer, bool prFal, bool prMeses13, bool prTomTodos);
//! Days worked of the divisor.
Currency DiasMesTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran, bool prMeses13);
//! Divisor of the vacation averages and vacation items: 30, or the calendar days for a daily or monthly
//! contract of a company that does not count vacation on 30 days.
int fDiasMesCalcFer();
//! The divisor over the month's service takers.
int DiasMesCalcTom(bool prSit, bool prFer, bool prFal, bool prMeses13) {
    return DiasMesCalc(prSit, prFer, prFal, prMeses13, true);
}
//! Days worked under a reduction agreement: the employer-paid first fifteen days of sickness and of
//! work-accident leave count as worked.
Currency DiasMesTrabCovid(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran, bool prMeses13);
//! Projected end of the notice (null date when none).
TDateTime GetDataProjecaoAvisoPrevio();
//! Day of the employee's transfer into the company in the reference month (0 when none).
int DiaTransEnt();
bool TransEntMes() { return DiaTransEnt() != 0; }
//! Vacation days of the reference month before the transfer-in day.
int DiasFerMesAntTrans();
//! Unjustified whole-day absences of the reference month, and of the calculation's period.
Currency DiasFalNaoJust();
Currency DiasFaltasNJPeriodo();
//! A working-hours reduction agreement of the employee touches the reference month.
bool GetReducaoMes();
//! The working-hours reduction agreements and the transfers into a company, read once per company
//! (the 13th salary's averages ask them for every month of the year): dates as YYYYMMDD, an open
//! agreement ending at 99999999.
struct TPeriodosDaEmpresa {
    std::map<int, std::vector<std::pair<int, int>>> Reducoes; //!< by employee: start and end
    std::map<int, std::vector<int>> Transferencias;           //!< by employee: transfer-in dates
};
const TPeriodosDaEmpresa &PeriodosDaEmpresa(int prCodEmp);
std::map<int, TPeriodosDaEmpresa> FPeriodosDaEmpresa;
//! The calendar of the reference month for the weekly rest: working days (Monday to Saturday) and
//! Sundays and holidays, with the holidays of the company's state and city and the employee's union.
struct TDiasSemanaMes {
    int Uteis = 0, DomingosFeriados = 0;
};
TDiasSemanaMes DiasSemanaMes();
std::map<std::array<int, 3>, TDiasSemanaMes> FDiasSemanaMes; //!< by reference, company and union
//! A cached Boolean of the month, computed once per employee and reference.
bool FlagDoMes(const char *prNome, bool (TIntCalc::*prCalcula)());
bool AdmMesCache() { return FlagDoMes("admmes", &TIntCalc::AdmMes); }

// additionals and union values
Currency PercAdicIns();
Currency PercAdicPer();
Currency PercAdicNoturno();
//! Base of an additional by its incidence (0 none, 1 base salary, 2 minimum wage, 3 union floor).
Currency BaseAdic(int prIncAdic);
Currency BaseAdicIns();
Currency BaseAdicPer();
Currency BaseAdicNot();
//! The contract's incidence of an additional by its column (the flag stands for the usual one).
int IncidenciaAdicional(const char *prColuna, int prUsual);
Currency GetPisoSalSind();
//! The union's floor in force at a reference (0: the calculation's).
Currency PisoSalarial(int prRef);
Currency GetSalMinGarSind();
Currency BaseAdicSt();
//! The union's night percentage in force.
Currency GetPerAdicNotSind();
//! The contract's union positioned on its row in force at the reference (0: the calculation's).
TSindTrabMGR &GetDAOSind(int prRef = 0);
Currency PercSind(const TArgs &prArgs, bool prPorCodigo);
Currency PercSindApe(const TArgs &prArgs) { return PercSind(prArgs, false); }
Currency PercSindCod(const TArgs &prArgs) { return PercSind(prArgs, true); }

// working-hours reduction and suspension agreements (src/functions/uFuncoesReducaoJornada.cpp)
//! The agreements of the employee read by the salary and hours functions and the stability.
TQRH_EMP_TREDUCAOCOLMGR &ReducaoSalario();
//! The agreements touch this calculation: contract class other than 3 (and 11 where prSem11), a
//! normal, advance or complementary payroll, a monthly (or, where prHorista, hourly) employee.
bool ReducaoSeAplica(bool prHorista, bool prSem11);
//! A figure of the month proportioned by the agreements; 0 when none applies.
Currency FiguraReduzida(int prFigura, Currency prCheio);
Currency GetHorasDiariasReducao();
Currency GetHorasMensaisReducao();
Currency GetHorasSemanaisReducao();
Currency GetPercReducao();
Currency GetSalReducao();
//! Guarantee days of the 2020 and 2021 reduction and suspension agreements of a rate (50, 75, 100).
int GetDiasEstabRedSusp(int prRed, bool prSusp);
std::unique_ptr<TQRH_EMP_TREDUCAOCOLMGR> FDAOReducaoSalario;
std::unique_ptr<TSindTrabMGR> FDAOSind;
std::array<int, 2> FDAOSindChave{}; //!< union and reference of FDAOSind
