// The interpreter's formula functions of one family: income tax withheld at source.
// Members of TIntCalc declared inside its class body: engine/uIntCalc.h includes this file there, and it
// is not included anywhere else. Defined in src/functions/uFuncoesIR.cpp, uFuncoesIRGetters.cpp, uFuncoesIRPensao.cpp
// and uFuncoesIRMesmaCompetencia.cpp.

//! Resets the IR state of the employee (rates kept and found, results, deductions, alimony flags).
void IniciaVariaveisIR();
//! Runs IniciaVariaveisIR once per employee: the first IR use after the formula cache was emptied.
void GaranteVariaveisIR();
//! The IRRF of the employee in its three passes (month, 13th salary, vacation) into the 25 slots.
void IR(TArrayCurrency &prArrayCurr);
//! Runs IR and publishes its results in the formula cache under their fixed names.
void pCalcIR();
//! The cached IR result of a name, computing the IR once on a miss; 0 while alimony stops the IR.
Currency fValorIRFormula(const std::string &prFormula);
//! Drops the tax names of GetListaFormulasImpostos from the cache: the next read computes them again.
void LimpaFormulasImpostos();
//! The cached tax names that a new computation of the taxes replaces.
std::vector<std::string> GetListaFormulasImpostos() const;
bool FCalculandoAgrupado = false; //!< a taker's share of a grouped calculation is being computed
//! IR base, IR and INSS of the other calculations of the same competence (nine slots).
void IRMesmaCompentencia(TArrayCurrency &prArrayDoub);
//! Alimony grossed up by the IR rate of the month, the 13th salary and vacation.
Currency CorrecaoAliquotaPensaoFN(Currency prValorPensao, Currency prPercentual);
Currency CorrecaoAliquotaPensao13(Currency prValorPensao, Currency prPercentual);
Currency CorrecaoAliquotaPensaoFE(Currency prValorPensao, Currency prPercentual);
//! Sum of the alimony items of an IR incidence.
Currency GetValPensoes(TVerbaIncidencia prIncidencia);
//! Judicial ("pensaojudadsalariofol") or maintenance alimony discounted in the salary advances.
Currency GetValorPensaoAdSalFolha(const std::string &prFormula);
//! IR, family-allowance and health-plan dependants of the employee at a reference (0: the calculation's).
void NroDep(int &prDepIR, int &prDepSF, int &prDepSaude, int prRef = 0);
//! IR dependants of the employee (cached "depir").
int GetDepIR();
// IR result getters read after the calculation by the record managers.
Currency GetValIR();
Currency GetValIR13();
Currency GetValIRFe();
Currency GetValIRFeFol();
Currency GetAliqIR();
Currency GetAliqIR13();
Currency GetAliqIRFe();
Currency GetAliqIRFeFol();
Currency GetBaseBrutaIR();
Currency GetBaseBrutaIR13();
Currency GetBaseBrutaIRFe();
Currency GetBaseIR();
Currency GetBaseIR13();
Currency GetBaseIRFe();
Currency GetBaseIRFeFol();
Currency GetBaseIRIntegralTA();
Currency GetDepIrCalc();
Currency GetDepIrCalc13();
Currency GetDepIrCalcFe();
Currency GetDepIrCalcN();
Currency GetParcelaDeduzirIR();
Currency GetBaseIROutros();
Currency GetValorIROutros();
Currency GetDepIrFer();
//! The vacation figures a calculation kind reports as paid outside it ("baseirferout", ...).
Currency IrOutros(const std::string &prFormula);
Currency GetBaseIrAdiantamentoFolha();
Currency GetPercIrAdiantamentoFolha();
Currency GetValorIrAdiantamentoFolha();
Currency GetPercIRAut();
//! The IR base of the month from other employments (contract's declared figures).
Currency GetBaseIrrfNMultVinc();

TResultIr FValoreIRCalculadosFN, FValoreIRCalculados13, FValoreIRCalculadosFER; //!< each pass's result
TRDadosIRConsulta FRDadosIRDetalhado;                //!< gross figures of the reduction (month plus vacation, 13th)
Currency FValorDescontoSimplificado;                 //!< simplified discount of the last pass
std::optional<Currency> FDescontoSimplificadoTabela; //!< the IR tables' simplified discount, once read
int FTipoDeducaoUtilizada = -1, FTipoDeducaoUtilizadaDecimo = -1; //!< -1 undecided, 0 legal, 1 simplified
Currency FDiferencaDeducoes, FDiferencaDeducoesDecimo;
Currency FBaseIrComDS, FBaseIRBrutoRedutor, FBaseIRBrutoRedutor13, FBaseIRBrutoRedutorFe;
Currency FAliqIRPN, FAliqIRP13;                //!< kept rates (with FAliqIRPFe): -1 looks the rate up during alimony
Currency FBIR13Pago, FVIR13Pago, FDepIR13Pago; //!< 13th already paid, at termination (its INSS: FVINSS13Pago)
Currency FINSSBaesAnteriores, FPensaoBasesAnteriores, FINSSBasesAnteriores13, FPensaoBasesAnteriores13;
Currency FDeducoesLegais, FDeducoesLegaisDecimo; //!< earlier legal deductions of the competence
Currency FValPensaoSemCorrecaoN, FValPensaoSemCorrecao13, FValPensaoSemCorrecaoFe;
Currency ValorDedPensaoFN, ValorDedPensao13, ValorDedPensaoFe;
Currency FBIRFeriasColetivas, FVIRFeriasColetivas;
bool FEstrangeiroNaoResidente = false, FUsaDescSimpl = true, FUsaDescontoSimplificado = false;
bool FCalcPensaoJudicial = false, FCalcPensaoAlimenticia = false, FCalcPensoesNovo = false;
bool FCalculoValorIRPensao13 = false, FCalculandoRRA = false, FCalculaIRComplementar = true;
bool FNaoCalculaIRPensao = false, FPensaoNova = false;
bool FCalculandoEspeciais = false; //!< the special items are being evaluated
int FVerbaAtualPensao = 0, FMesesRRA = 1, FOrdemCC = -1;
std::vector<int> FLContratos; //!< intermittent contracts whose IRRF rows were counted
//! Vacation rows per reference month of the run (BDCODEMP, BDCODCOL, BDREFFE, BDBASEIRRFE, BDALIQIRRFE,
//! BDVALORIRRFE); set by the kind, not owned.
TDAOFactory *FDAOFerRef = nullptr;
//! Salary-advance item rows of the run (BDCODEMP, BDCODCOL, BDCODVER, BDDATAAD, BDBASEIRAD, BDPERCIRAD,
//! BDVALORIRAD, BDVALVAD); set by the normal payroll, not owned.
TDAOFactory *FDAOVerbaAdSal = nullptr;
