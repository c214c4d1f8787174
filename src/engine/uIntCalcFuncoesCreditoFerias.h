// The interpreter's formula functions of one family: worker credit, vacation and vouchers in the payroll, vacation days
// to complement and unemployment insurance. Members of TIntCalc declared inside its class body: engine/uIntCalc.h
// includes this file there, and it is not included anywhere else. Defined in src/functions/uFuncoesFerias.cpp,
// uFuncoesCredito.cpp, uLeitoresAuxiliares.cpp and uFuncoesSeguroDesemprego.cpp.

//! What a worker-credit margin starts from; Compulsorio is signed (a discount is negative).
struct TBaseCreditoTrabalhador {
    Currency Base, INSS, IR, Pensao, Compulsorio;
};
//! 35 % of base - INSS - IR - alimony + compulsory discounts (0 when not positive), with its lines.
static Currency MargemCreditoTrabalhador(const TBaseCreditoTrabalhador &prBase, std::string &prDescricaoCalculo);
//! 35 % of advance - IR - alimony (0 when not positive), with its lines.
static Currency MargemCreditoTrabalhadorAdSal(const TBaseCreditoTrabalhador &prBase, std::string &prDescricaoCalculo);
//! The margin of the month from the items and tax results of the calculation.
Currency GetValorPossivelCreditoTrabalhador(std::string &prDescricaoCalculo);
//! The margin of the salary advance.
Currency GetValorPossivelCreditoTrabalhadorAdSal(std::string &prDescricaoCalculo);
//! The employee has a worker-credit instalment of the reference.
bool GetCreditoTrabalhadorMes();
//! The items and special items outside class 9 (the items evaluated on demand).
void ParaCadaVerbaDoCredito(const std::function<void(const TVerbaCalc &)> &prFaz);

//! The vacation paid in the month must be complemented; its periods go to FLPAquCompFerias.
bool GetTemComplementoFerias();
//! The same, adding the period found to the list given ("DD/MM/YYYY;code").
bool GetTemComplementoFerias(std::vector<std::string> &prLista);
//! Sums of the vacation-reference items of the reference ("totrefauxverbaferias", "totrefverbaferias",
//! else values) of the listed codes.
Currency fTotValVerbaFerias(const std::string &prNome, const TArgs &prArgs);
//! Vacation paid in the payroll of the reference ("refauxferiasfolha", "refferiasfolha", else values).
Currency fValoresFeriasFolha(const std::string &prNome, const TArgs &prArgs);
//! Value of the listed items in the vacation to complement.
Currency fValoresFeriasFolhaCompl(const TArgs &prArgs);
//! Meal-voucher (agreement codes) and transport-voucher (route codes) launches of the competence.
int fQtdValRef(const TArgs &prArgs);
int fQtdValTrans(const TArgs &prArgs);
bool fTemValTrans();
//! A figure of the vacation to complement by its name ("diasfermescompl" ... "diasabmesrvcompl").
Currency DiasFeriasCompl(const std::string &prNome);
Currency GetDiasFerMesCompl() { return DiasFeriasCompl("diasfermescompl"); }
Currency GetDiasAboMesCompl() { return DiasFeriasCompl("diasabmescompl"); }
Currency GetDiasFerMesHeCompl() { return DiasFeriasCompl("diasfermeshecompl"); }
Currency GetDiasFerMesRvCompl() { return DiasFeriasCompl("diasfermesrvcompl"); }
Currency GetDiasAboMesHeCompl() { return DiasFeriasCompl("diasabmeshecompl"); }
Currency GetDiasAboMesRvCompl() { return DiasFeriasCompl("diasabmesrvcompl"); }
std::vector<std::string> FLPAquCompFerias; //!< vacation periods to complement ("DD/MM/YYYY;code")
//! Readers of this block given to the interpreter itself; the calculation's are used when nil.
TDAOFactory *FDAOVerbaRFeProprio = nullptr, *FDAOApValeRef = nullptr, *FDAOApValeTrans = nullptr;
TDAOFactory *LeitorVerbaRFe();

//! Computes and caches every unemployment-insurance figure; answers the named one.
Currency GetValoresSeguroDesemprego(const std::string &prNome);
Currency GetSgd_Mes_Ult() { return GetValoresSeguroDesemprego("mesult"); }
Currency GetSgd_Sal_Ult() { return GetValoresSeguroDesemprego("salult"); }
Currency GetSgd_Mes_Penul() { return GetValoresSeguroDesemprego("mespenul"); }
Currency GetSgd_Sal_Penul() { return GetValoresSeguroDesemprego("salpenul"); }
Currency GetSgd_Mes_AntPenul() { return GetValoresSeguroDesemprego("mesantpenul"); }
Currency GetSgd_Sal_AntPenul() { return GetValoresSeguroDesemprego("salantpenul"); }
Currency GetSgd_Soma_3_Ult() { return GetValoresSeguroDesemprego("soma3ult"); }
Currency GetSgd_Qtd_Meses_Trab() { return GetValoresSeguroDesemprego("qtdmesestrabsg"); }
//! Highest remuneration per month of the employee (BDREFFN, BDMAIORREMUNERACAO); the manager of the
//! stored payrolls is read when nil (not owned).
TDAOFactory *FDAOMaiorRemuneracao = nullptr;

//! The employee's situations for a walk over several months ([prIni, prFim], the 13th-salary months,
//! the unemployment-insurance window). A reader lent by a caller is used as it is; the calculation's
//! holds the calculation's month only, so the employee's rows of the window are read instead (once
//! per interpreter and employee, widened when a later walk reaches further).
TDAOFactory *SituacoesDoPeriodo(TDateTime prIni, TDateTime prFim);
//! Absence days of the employee in a month: one per absence entry of a whole day (kinds 1 and 2).
int FaltasNoMes(int prReferencia);
//! Reads the employee's situations and absences of [prIni, prFim] (YYYYMMDD) unless already read.
void SelecionaAuxiliares(int prIni, int prFim);
std::unique_ptr<TDAOFactory> FDAOSitAux, FDAOFalAux;    //!< the window's rows (see SituacoesDoPeriodo)
int FAuxEmp = 0, FAuxCol = 0, FAuxIni = 0, FAuxFim = 0; //!< whose rows and which window (YYYYMMDD)
