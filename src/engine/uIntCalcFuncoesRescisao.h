// The interpreter's formula functions of one family: termination data, stability, 13th-salary months and vacation days
// at termination. Members of TIntCalc declared inside its class body: engine/uIntCalc.h includes this file there, and
// it is not included anywhere else. Defined in src/functions/uFuncoesRescisao.cpp, uFuncoesMeses13.cpp,
// uFuncoesFeriasRescisao.cpp and uFuncoesRescisaoEstabilidade.cpp.

//! The termination preparation of the contract under calculation, read once per employee.
struct TPreparacaoRescisao {
    int CodEmp = -1, CodCol = -1;
    bool Existe = false;                     //!< the contract has a preparation
    int TipoAviso = -1;                      //!< 0 indemnified, 1 worked, 2 discounted, 3 waived, 4 no date
    int DiasAvisoInd = 0, DiasAvisoTrab = 0; //!< notice days indemnified and worked
    int Iniciativa = -1;                     //!< 0 employee, 1 employer, 2 third initiative
    int GRRF = -1;                           //!< 0 SEFIP export, 1 issue the GRRF, 2 SEFIP issued in GRRF
    bool JustaCausa = false, Estabilidade = false, DescansoInd = false, TrabalhaSabado = false;
    TDateTime FimPrazo01, FimPrazo02; //!< ends of the first and of the extended experience term
};
const TPreparacaoRescisao &PreparacaoRescisao();
//! The preparation's notice kind, initiative and stability flag.
int GetTipoAvisoPrevioPResc() { return PreparacaoRescisao().TipoAviso; }
int GetIniciativaPResc() { return PreparacaoRescisao().Iniciativa; }
bool GetEstabilidadePResc() { return PreparacaoRescisao().Estabilidade; }
//! The preparation's GRRF mode (-1 without a preparation).
int GetGRRFPResc() { return PreparacaoRescisao().GRRF; }
bool GetAvisoPrevioIndenizado();
bool GetAvisoPrevioTrabalhado();
bool GetAvisoPrevioDescontado();
bool GetAvisoPrevioDispensado();
bool GetAvisoPrevioSemData();
int GetDiasAvisoIndenizado();
int GetDiasAvisoTrabalhado();
bool GetIniciativaColaborador();
bool GetIniciativaEmpresa();
bool GetJustaCausa();
bool GetIndenizacaoContratoExp();
bool GetGRRFExpSEFIP();
bool GetGRRFEmitirGRRF();
bool GetGRRFExSEFIP_EmGRRF();
bool GetEstabilidade();
bool GetPagaDescansoIndenizado();
//! Rest days paid with the termination: 2 on a Friday without Saturday work, 1 on a Saturday, else 0.
int GetDiasDescansoIndenizado();
//! Whole days left of the experience term at the termination (0 when none is running).
int PrazoExp();
//! Ends of the first and of the extended experience term (null date when the contract had none).
TDateTime GetDataFimPrazo01() { return PreparacaoRescisao().FimPrazo01; }
TDateTime GetDataFimPrazo02() { return PreparacaoRescisao().FimPrazo02; }
//! The employee is dismissed in the month or the notice projection falls in it.
bool RescisaoOuProjecaoNoMes();

//! A 13th-salary figure by its formula name (months of a group, maternity days, absences).
int fMeses13(const std::string &prFormula, TArgs &prArgs);
//! The month walk over [prDataIni, prDataFim]: caches every figure, returns the asked one.
int fCalcMeses(const std::string &prFormula, TDateTime prDataIni, TDateTime prDataFim, bool pr13, TArgs &prArgs);
//! Days of a month the employee worked under the contract (admission and termination taken off).
int DiasContratoNoMes(int prReferencia);
Currency GetMeses13();
//! Months of the year worked for the 13th salary up to the interpreter's reference (employer-paid
//! maternity months apart), months on work-accident leave and months of employer-paid maternity
//! leave: the counters of the month walk, as the 13th-salary provision reads them.
int fMesesTrab();
int fMesesTrabACTrab();
int fMesesTrabMatEmp();
//! Months of the year's 13th salary on a leave the 13th salary pays: maternity paid by the employer, work
//! accident, work-related sickness and military service.
Currency GetMesesMatEmp13();
Currency GetMesesAciTrab13();
Currency GetMesesDoeRelTrab13();
Currency GetMesesServMilitar13();
//! Months of 13th salary worked or on a leave that the 13th salary pays, at most 12.
Currency GetMeses13ComAfastamento();
bool GetDireito13PBM(int prMes);
//! Months of 13th salary added by the projection of an indemnified notice.
int Meses13Indenizado();
//! Days of job stability left at the notification (union rules after a leave or after vacation).
int GetDiasEstabilidade();
TPreparacaoRescisao FPrepResc;
//! Vacation days at termination by kind ("diasferrescvenc", "diasferrescdob", "diasferrescprop",
//! "diasferrescpagperant"): one pass over the acquisition periods caches the four.
Currency GetDiasFeriasResc(const std::string &prNome);
Currency GetDiasFeriasResc_Venc() { return GetDiasFeriasResc("diasferrescvenc"); }
Currency GetDiasFeriasResc_Dobr() { return GetDiasFeriasResc("diasferrescdob"); }
Currency GetDiasFeriasResc_Prop() { return GetDiasFeriasResc("diasferrescprop"); }
Currency GetDiasFeriasResc_PagPerAnt() { return GetDiasFeriasResc("diasferrescpagperant"); }
//! Vacation days the projected notice adds to the acquisition periods, and the same in twelfths.
Currency DiasFeriasIndenizado();
Currency MesesFeriasIndenizado();
