// The interpreter's formula functions of one family: INSS, other contributions, FGTS, PIS, family allowance and
// maternity. Members of TIntCalc declared inside its class body: engine/uIntCalc.h includes this file there, and it is
// not included anywhere else. Defined in src/functions/uFuncoesINSS.cpp, uFuncoesPIS_SF.cpp, uFuncoesFGTS.cpp,
// uFuncoesPrevidenciaPrivada.cpp and uFuncoesSituacoesImpostos.cpp.

//! The INSS of the calculation into 28 slots (20 published, see pCalcINSS).
void INSS(TArrayCurrency &prArrayCurr);
//! Runs INSS and publishes its twenty results into the formula cache under their fixed names.
void pCalcINSS();
//! An INSS result by its name, from the cache (INSS runs once when absent); 0 when unknown.
Currency fValorInssFormula(const std::string &prFormula);
Currency BaseINSSNFormula() { return fValorInssFormula("baseinss"); }
// Final INSS figures read through the statutory items (their formulas name the result).
Currency GetValINSS();
Currency GetValINSS13();
Currency GetValINSSFe();
Currency GetValINSSFeFol();
Currency GetValINSSOutrasEntidades();
Currency GetAliqINSS();
Currency GetAliqINSS13();
Currency GetAliqINSSFe();
Currency GetAliqINSSFeFol();
Currency GetBaseINSS();
Currency GetBaseINSS13();
Currency GetBaseINSSFe();
Currency GetBaseINSSFeFol();
Currency GetBaseINSSAP() { return fValorInssFormula("baseinssap"); }
Currency GetBaseINSS13AP() { return fValorInssFormula("baseinss13ap"); }
Currency GetValorINSSAP() { return fValorInssFormula("valorinssap"); }
Currency GetValorINSS13AP() { return fValorInssFormula("valorinss13ap"); }
//! Other employments as the last INSS run of the employee left them (0 before any run).
Currency GetBaseMV() { return ValorNoCache("baseinsscalcMV"); }
Currency GetbaseMV13() { return ValorNoCache("baseinsscalcMV13"); }
Currency GetValorMV() { return ValorNoCache("valorinsscalcMV"); }
Currency GetValorMV13() { return ValorNoCache("valorinsscalcMV13"); }
Currency GetBaseMVIntegral() { return GetBaseInssNMultVinc(); }
Currency TetoInss();
Currency GetBaseTetoINSS();
Currency GetValorTetoINSS();
Currency GetValorINSSPropFer(Currency prBase);
Currency getValorSest() { return SomaValorClasse("9.010.0.9"); }
Currency getValorSenat() { return SomaValorClasse("9.010.0.A"); }
Currency GetPercISS();
Currency GetPercINSSAut();
//! The employee's private-pension launches in force in the month: the monthly amount or the 13th's
//! of one nature (0 complementary pension, 1 FAPI); each argument is a plan, counted once per
//! argument that names it; no argument takes every plan.
Currency GetValorLancPrevComp(const TArgs &prArgs) { return SomaLancPrev(prArgs, 0, "BDVALMENSAL"); }
Currency GetValorLancPrevComp13(const TArgs &prArgs) { return SomaLancPrev(prArgs, 0, "BDVAL13SAL"); }
Currency GetValorLancPrevFAPI(const TArgs &prArgs) { return SomaLancPrev(prArgs, 1, "BDVALMENSAL"); }
Currency GetValorLancPrevFAPI13(const TArgs &prArgs) { return SomaLancPrev(prArgs, 1, "BDVAL13SAL"); }
//! The private pension the IR base deducts: every launch in force, of both natures; a contract without
//! launches keeps the amount declared on it. The calculation may answer it itself (a complementary
//! payroll: the pension of its payment).
Currency GetValorPrevidenciaPrivada();
Currency GetValorPrevidenciaPrivada13();
//! Bases and INSS the person's other employments declared for the month (0 month, 1 13th salary).
//! The calculation may answer the month's ones itself (a complementary payroll: those of the month it
//! complements).
Currency GetBaseInssNMultVinc();
Currency GetBaseInss13MultVinc() { return SomaOutrosVinculos(1, "BDBASEINSS"); }
Currency GetValorInssNMultVinc();
Currency GetValorInss13MultVinc() { return SomaOutrosVinculos(1, "BDVALORINSS"); }
//! Multiple-employment indicator of the month (0 without other employments).
int GetIndicadorMV();

//! Computes every FGTS figure (classic or digital-FGTS method), publishes them and answers prFormula's.
Currency CalcFGTS(const std::string &prFormula);
//! The reference that decides the FGTS method is not before the digital-FGTS start.
bool fRefCalcFGTS(int prRefCalc, int prRefFaseamento);
//! The company's digital-FGTS start (BDDATAFGTSDIGITAL) as YYYYMM; 0 when it has none. Read once per company.
int GetRefFGTSDigital();
//! An FGTS figure by its name: the cache, else CalcFGTS.
Currency ValorFGTS(const std::string &prNome);
Currency GetBaseFGTS() { return ValorFGTS("basefgts"); }
Currency GetValFGTS() { return ValorFGTS("valorfgts"); }
Currency GetBaseFGTS13() { return ValorFGTS("basefgts13"); }
Currency GetValFGTS13() { return ValorFGTS("valorfgts13"); }
Currency GetBaseFGTS13Ind() { return ValorFGTS("basefgts13Ind"); }
Currency GetValFGTS13Ind() { return ValorFGTS("valorfgts13Ind"); }
Currency GetBaseFGTSFe() { return ValorFGTS("basefgtsFe"); }
Currency GetValFGTSFe() { return ValorFGTS("valorfgtsFe"); }
Currency GetBaseFGTSFeFol() { return ValorFGTS("basefgtsfefol"); }
Currency GetValFGTSFeFol() { return ValorFGTS("valorfgtsfefol"); }
Currency GetBaseFGTSFeInd() { return ValorFGTS("basefgtsFeInd"); }
Currency GetValFGTSFeInd() { return ValorFGTS("valorfgtsFeInd"); }
Currency GetBaseFGTSMensal_eSocial() { return ValorFGTS("cbasefgtsmensal_esocial"); }
Currency GetValorFGTSMensal_eSocial() { return ValorFGTS("cvalorfgtsmensal_esocial"); }
Currency GetBASEFGTS13_eSocial() { return ValorFGTS("cbasefgts13_esocial"); }
Currency GetValorFGTS13_eSocial() { return ValorFGTS("cvalorfgts13_esocial"); }
Currency GetBaseFGTSIndenizado_eSocial() { return ValorFGTS("cbasefgtsind_esocial"); }
Currency GetValorFGTSIndenizado_eSocial() { return ValorFGTS("cvalorfgtsind_esocial"); }
Currency GetValFGTSCS() { return ValorFGTS("valorfgtscs"); }
Currency GetValFGTSCS13() { return ValorFGTS("valorfgtscs13"); }
Currency GetValFGTSCSFeFol() { return ValorFGTS("valorfgtsCSfefol"); }

//! PIS bases: 0 month, 1 vacation, 2 13th salary.
void PIS(TArrayCurrency &prArrayDoub);
Currency GetBaseFNPIS() { return ValorPIS(0); }
Currency GetBaseFEPIS() { return ValorPIS(1); }
Currency GetBase13PIS() { return ValorPIS(2); }
Currency GetBasePIS() { return ValorPIS(3); }
//! Family allowance: 0 base, 1 value; a zero prBaseSF takes the items' family-allowance base.
void SF(Currency prBaseSF, TArrayCurrency &prArrayDoub);
Currency GetBaseSF();
Currency GetValSF();
Currency GetValorSFVerba();
bool fDevePagarSF();
int GetDepSF() { return Dependentes("depsf"); }
int GetDepSaude() { return Dependentes("depsaude"); }
//! Maternity bases recovered through the GPS.
Currency BaseMaternidade();
Currency BaseMaternidadeFN();
Currency BaseMaternidade13FN();

Currency FB13Integral, FBINSSNMVNovo, FBINSS13MVNovo, FBINSS13Pago, FVINSS13Pago;
//! A self-employed service's own INSS base (a transporter's share of it), before the month's ceiling.
Currency FBaseInssServico;
//! Getters without a statutory item answer the computed INSS.
bool FPodeCalcularINSSSeNaoEncontrarVerba = true;
//! Earlier FGTS base and value of the month and of the 13th (set by the complementary payroll).
Currency FBFGTSManual, FVFGTSManual, FBFGTS13Manual, FVFGTS13Manual;
//! The 13th salary's FGTS base and deposit already paid with the year's advances (set by the 13th
//! salary for each employee): the deposit of the whole 13th less what the advances deposited.
Currency FBFGTS13Adiantado, FVFGTS13Adiantado;
Currency FBaseFGTSMensal_eSocial, FBASEFGTS13_eSocial, FBaseFGTSIndenizado_eSocial;
Currency FValorFGTSMensal_eSocial, FValorFGTS13_eSocial, FValorFGTSIndenizado_eSocial;

//! The result of a role item for a name (the part whose formula names it); false without the item.
bool ResultadoVerbaPapel(int prVerba, const std::string &prNome, Currency &prValor) const;

private:
Currency ValorNoCache(const std::string &prNome);
Currency SomaValorClasse(const std::string &prClasse) const;
Currency SomaOutrosVinculos(int prTipoCalc, const char *prColuna);
//! The other-employment rows of the employee for the reference (loaded once per employee).
TDAOFactory *OutrosVinculos();
//! Items with an incidence code outside 0..3 are reported once, naming the item.
bool IncidenciaValida(const TVerbaCalc &prVerba, int prIncidencia, const char *prTributo);
Currency ValorPIS(int prSlot);
//! The contract is flagged for the termination FGTS return (no cent carried to the 13th salary).
bool GRRFNaRescisao();
int Dependentes(const std::string &prNome);
Currency SomaLancPrev(const TArgs &prArgs, int prNatureza, const char *prColuna);
//! The private-pension launches of the employee in force in the reference (read once per employee).
TDAOFactory *LancamentosPrevComp();
std::shared_ptr<TDAOFactory> FDAOLancPrevComp;
std::string FChaveLancPrevComp;
//! The employee's situations of integral INSS or suspension that touch the reference (read once per employee).
TDAOFactory *SituacoesImpostos();
//! A contributor's situation of integral INSS in the month: its GPS-base items without INSS incidence
//! join the base; true when the situation leaves the month without INSS.
bool SituacaoINSSIntegral(Currency &prBase);
//! Some situation of the employee that touches the month suspends the contract.
bool TeveSuspensaoMes();
std::shared_ptr<TDAOFactory> FDAOSitImpostos;
std::string FChaveSitImpostos;
std::shared_ptr<class TSalFamFaixasMGR> FDAOSalFamProprio; //!< brackets when the calculation loaded none
int FRefSalFamProprio = 0;                                 //!< the month those brackets are of
int FCodEmpFGTSDigital = 0, FRefFGTSDigital = 0;           //!< the company's digital-FGTS start, read once per run
//! The kind of INSS contribution of the calculation's person in the month (see uFuncoesINSS.cpp).
TTypeCalcINSS TipoCalculoInss(bool prAutonomo);

public:
//! What the kind of contribution reads beyond the employee's own category, once per run: the company's
//! FPAS, tax classification and SEFIP category of a month, and the group of each contract class.
struct TEnquadramentoInss {
    int emp = -1, ref = 0, fpas = 0, clatri = 0, catSefipEmp = 0;
    std::map<int, int> grupoDaClasse;
};
TEnquadramentoInss FEnquadramentoInss;
//! Reads the company's framing of a month into prEnq (again only for another company or month).
static void LeEnquadramentoInss(TEnquadramentoInss &prEnq, int prEmp, int prRef);
//! The kind of contribution of a contributor (a director, a self-employed worker) of SEFIP category
//! prCategoria and class prClasse in a company framed as prEnq: a fixed 20 % or the 11 % of the top bracket.
static TTypeCalcINSS TipoInssContribuinte(int prCategoria, int prClasse, const TEnquadramentoInss &prEnq);
//! The rate of a contributor's kind of contribution: 20 % fixed, else 11 %.
static Currency AliquotaInssContribuinte(TTypeCalcINSS prTipo);
//! A self-employed service's value among the items (its "0.001.0.0" earnings of the month's INSS
//! incidence): what a transporter's share is taken of.
Currency ValorDoServicoInss();

private:
//! The INSS of a self-employed worker's service: his rate on the service's base (a transporter's share of
//! it), within what the month's ceiling leaves after his other links and earlier services; nothing for a
//! foreigner under an INSS agreement.
void InssTerceiro(TArrayCurrency &r, Currency prTeto, TTypeCalcINSS prTipo);
std::vector<std::string> FIncidenciasReportadas;
