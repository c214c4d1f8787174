// The interpreter's formula functions of one family: sums of pay items, earlier values, totals and the salary advance.
// Members of TIntCalc declared inside its class body: engine/uIntCalc.h includes this file there, and it
// is not included anywhere else. Defined in src/functions/uFuncoesSomas.cpp, uFuncoesSomasGravadas.cpp,
// uFuncoesSomasAssociadas.cpp, uFuncoesTotais.cpp, uFuncoesValoresAnteriores.cpp, uFuncoesAdiantamento.cpp and
// uFuncoesFaturamento.cpp.

// sums of pay items
//! Evaluates an item not yet calculated in a nested interpreter (prTipo as CalculaVerba).
void CalculaSobDemanda(TVerbaCalc *prVerba, int prTipo, bool prIntegral = false);
//! Sum of a field of the listed items (0 value, 1 integral value, 2 reference, 3 auxiliary reference).
Currency SomaCodigos(const TArgs &prArgs, int prCampo);
Currency SOVerbasClasse(const std::vector<std::string> &prClasses, bool prIntegralFC);
//! Overflow earnings: the items of class "9.002.0".
Currency GetEstouroProvento() { return SOVerbasClasse({"9.002.0"}, true); }
//! Time-bank hours of the month: "bancohorascredito", "bancohorasdebito", "bancohorassaldocredito",
//! any other name the debit balance; the four are cached together.
Currency GetBancoHoras(const std::string &prFormula);
//! Per prefix SOVerbasClasse, each part rounded.
Currency SOClass(const TArgs &prArgs);
Currency SO(const TArgs &prArgs) { return SomaCodigos(prArgs, 0); }
Currency SOIntegral(const TArgs &prArgs) { return SomaCodigos(prArgs, 1); }
Currency RF(const TArgs &prArgs) { return SomaCodigos(prArgs, 2); }
Currency RFA(const TArgs &prArgs) { return SomaCodigos(prArgs, 3); }
//! Per prefix SOVerbasClasse with the complemented month's values, only in a complementary payroll.
Currency SOClassInt(const TArgs &prArgs);
//! Signed values of the items carrying a register flag, evaluated on demand; 2 decimals.
Currency SomaVerbasFlag(bool (TVerbaCalc::*prFlag)() const);
//! The paid-weekly-rest bases: overtime, night hours, other items, variable pay.
Currency SODsrHE() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRHeVer); }
Currency SODsrHN() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRHnVer); }
Currency SODsrOU() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSROuVer); }
Currency SODsrRV() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRRvVer); }
Currency SomaVerbasDsrHE() { return SODsrHE(); }
Currency SomaVerbasDsrHN() { return SODsrHN(); }
Currency SomaVerbasDsrOutros() { return SODsrOU(); }
//! The variable-pay base without the items excluded from averages, and those items alone.
Currency SomaVerbasDsrRV() { return SomaVerbasDsrRVParam(false); }
Currency SomaVerbasDsrRVExc() { return SomaVerbasDsrRVParam(true); }
Currency SomaVerbasDsrRVParam(bool prExc);
//! Stored rows of the employee by class, level by level (each row once per prefix it falls under),
//! 2 decimals: the 13th salary and the 13th advance of the year up to the reference, and the vacation,
//! allowance, double-vacation and double-vacation allowance items the calculation loaded.
Currency SOVerbasClasse13(const std::vector<std::string> &prClasses);
Currency SOVerbasClasseAd13(const std::vector<std::string> &prClasses);
Currency SOVerbasClasseFe(const std::vector<std::string> &prClasses);
Currency SOVerbasClasseAbono(const std::vector<std::string> &prClasses);
Currency SOVerbasClasseFerDobro(const std::vector<std::string> &prClasses);
Currency SOVerbasClasseAbonoFerDobro(const std::vector<std::string> &prClasses);
//! The same per prefix of the arguments, each part rounded.
Currency SOClass13(const TArgs &prArgs);
Currency SOClassAd13(const TArgs &prArgs);
Currency SOClassFer(const TArgs &prArgs);
Currency SOClassAbono(const TArgs &prArgs);
Currency SOClassFerDobro(const TArgs &prArgs);
Currency SOClassAbonoFerDobro(const TArgs &prArgs);
bool GetEhVerbaParaExcluirMedias(int prCodVer);
Currency BaseVT();
//! The listed items as launched in the employee's launch sheet of the month, evaluated.
Currency SOPlanilha(const TArgs &prArgs);
//! The listed items as launched in the salary-advance launch sheet of the month, evaluated; only in a
//! salary advance.
Currency SOPlanilhaAdSal(const TArgs &prArgs);
//! The launches a select gives (BDCODVER, BDREFLANC, BDVALLANC), each evaluated as its item.
Currency SomaLancamentos(const std::string &prSelect);
//! What the listed items are worth as the inclusion rules associate them with the employee.
Currency SOVerbasAssociadas(const TArgs &prArgs);
// earlier values of pay items (src/functions/uFuncoesValoresAnteriores.cpp); prCampo is "bdvalvfn",
// "bdrefv" or "bdrefaux"
//! Sum of a field of the listed items in the stored calculations before this one: the month
//! FQTDMesesAnt back in the stored payrolls and imported records, the 13th advances of the year in the
//! 13th salary, the 13th salary of the year in its complement.
Currency getValorAnt(const TArgs &prArgs, const std::string &prCampo);
//! The same over earlier convocations of the month of an intermittent contract (0 elsewhere).
Currency getValorAntNoMesInt(const TArgs &prArgs, const std::string &prCampo);
//! The same over the normal and complementary payrolls of every other month since 2020-03.
Currency getValorAntUmTercoFeriasCovid19(const TArgs &prArgs, const std::string &prCampo);
//! In a complementary payroll, a field of the listed items in the normal payroll of its month
//! (0 auxiliary reference, 1 reference, 2 value); 0 in any other calculation.
Currency GetFNValorAnt(const TArgs &prArgs, int prCampo);
Currency SOAnt(const TArgs &prArgs) { return getValorAnt(prArgs, "bdvalvfn"); }
Currency RFant(const TArgs &prArgs) { return getValorAnt(prArgs, "bdrefv"); }
Currency RFAant(const TArgs &prArgs) { return getValorAnt(prArgs, "bdrefaux"); }
Currency SOAntInt(const TArgs &prArgs) { return getValorAntNoMesInt(prArgs, "bdvalvfn"); }
Currency SOANT_UMTERCOFERIASCOVID19(const TArgs &prArgs) { return getValorAntUmTercoFeriasCovid19(prArgs, "bdvalvfn"); }
//! Runs the union of stored rows that prSQL builds for the code list (none: zeros) and caches its
//! three sums under the function's mark prMarca, the months back, the field and the codes.
Currency ValorAntConsulta(const TArgs &prArgs, const std::string &prCampo, const char *prMarca,
                          const std::function<std::string(const std::string &)> &prSQL);
int FQTDMesesAnt = 1; //!< months back of the earlier values
Currency GetProventos() { return Totaliza(TSomaCalc::scProvento, {}); }
Currency GetDescontos() { return Totaliza(TSomaCalc::scDesconto, {}); }
Currency GetLiquidoAd13Salario();
//! "maiorrem" (highest remuneration base) or "baserais"; both cached together.
Currency fCalcOutrasTotalizacoes(const std::string &prFormula);
Currency BaseGarMin();
Currency GetValMaiorRem() { return fCalcOutrasTotalizacoes("maiorrem"); }
//! The RAIS base of the items, never negative.
Currency GetValRais();
//! The emergency-benefit items of the month (classes "9.050.1"), whatever their kind.
Currency GetValorCovid19Verba() const;
//! The company's revenue under the simplified tax regime in the reference (0 when none declared).
Currency GetValFaturSimples();
//! Code of the item being calculated, as text ("0" when none) and as an integer (0).
std::string GetCodVerbaAtu() const;
int GetCodVerbaAtuInt() const;
//! Absence days of each month of the year (January first), as the 13th-salary names count them.
std::array<Currency, 12> GetListaFaltasDiasAno();
//! Health-plan reimbursements of the month by formula name: of the holder or of the dependants, of
//! this year's expenses or ("ANOSANT") of earlier years' (any letter case); 0 for another name.
Currency getReembolso(const std::string &prFormula);
//! The employee's normal payroll of the month is split per service taker (prTodos: over all takers).
bool CalcTomadorMesParam(bool prTodos);
bool CalcTomadorMes() { return CalcTomadorMesParam(false); }
bool CalcTomadorMesTodos() { return CalcTomadorMesParam(true); }
//! The grouped complementary calculation that the interpreter reports to (nil outside a grouped run).
void setCalcAgrupado(TCalculo *prCalc) { FCalcAgrupado = prCalc; }
TCalculo *getCalcAgrupado() const { return FCalcAgrupado; }
TCalculo *FCalcAgrupado = nullptr; //!< not owned

// salary advance (src/functions/uFuncoesAdiantamento.cpp)
Currency FPercValorAdSal; //!< percentage of the advance (its value when the kind is a fixed value)
//! How the last instalment discounted in the advance was made proportional (kept with its details).
std::string FDescrCalcPropAdSalParcela;
//! The employee's salary advance: the fixed advance, the fixed value or the percentage of the salary.
Currency GetCalcAdSal();
//! The instalment of the month of the item being calculated, in the proportion the advance bears to
//! the salary, never more than the calculation's items.
Currency GetCalcParcelaAdSal();
//! Net salary advance already paid in the month (alimony of the advance left out).
Currency GetValorAdiantamentoFolha();
//! Worker-credit loan discounted in the month's advance.
Currency GetValorAdiantamentoFolhaCredTrab();
//! An advance was paid in the month and the company pays it with IR (setting 0) / without (1).
bool GetAdiantamentoComIR();
bool GetAdiantamentoSemIR();
//! Sum over the listed items of the month's advance: auxiliary reference ("refauxadtosalfolha"),
//! reference ("refadtosalfolha") or value ("valadtosalfolha").
Currency fValoresAdtoSalFolha(const std::string &prNome, const TArgs &prArgs);
//! The payroll must include the discount of a worker-credit loan taken without IR in the advance.
bool DeveIncluirVerbaDescontoAdCreditroTrab();
