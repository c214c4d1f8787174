#include "payroll/vacation/uProvisaoFeriasDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"

namespace folha {

namespace {

std::string S(int v) { return std::to_string(v); }

constexpr TPostagemLinhaProvisao PostagensLinha[] = {
    {4, "", 1, "1/12 avos"},
    {5, "", 1, "Acerto"},
    {6, "TRAN", 1, "Acerto transferência"},
    {7, "TRANEMP", 1, "Acerto tranferência empresas"},
    {8, "", -1, "Acerto pagamento"},
    {9, "TRAN", -1, "Acerto pagamento tranferência"},
    {10, "TRANEMP", -1, "Acerto pagamento tranferência empresas"},
    {14, "TRIB", 1, "Acerto tributação"},
};

const TPostagemLinhaProvisao *PostagemDaLinha(int prTipo) {
    for (const TPostagemLinhaProvisao &p : PostagensLinha)
        if (p.Tipo == prTipo)
            return &p;
    return nullptr;
}

//! The key "company.employee.month" of a zeroed month.
std::string ChaveZerada(int prEmp, int prCol, int prRef) { return S(prEmp) + "." + S(prCol) + "." + S(prRef); }

//! The eight amounts of the header table, in the order of a line.
const char *const ColunasValores[] = {"BDFERIASPFER",   "BDUMTERCOPFER", "BDFGTSPFER",   "BDINSSPFER",
                                      "BDTERCFPASPFER", "BDCNAERATPFER", "BDRATAPOPFER", "BDPISPFER"};

//! " (pf.BDFERIASPFER <> 0) or ... (pf.BDPISPFER <> 0)": some amount of the row is not zero.
std::string AlgumValor(const std::string &prAlias, bool prMinusculas) {
    std::string t;
    for (const char *c : ColunasValores) {
        const std::string coluna = prMinusculas ? LowerCase(c) : std::string(c);
        t += std::string(t.empty() ? "" : " or ") + "(" + prAlias + coluna + " <> 0)";
    }
    return t;
}

} // namespace

// --- creation ------------------------------------------------------------------------------------

TProvisaoFeriasMGR::~TProvisaoFeriasMGR() = default;

TProvisaoFeriasMGR *TProvisaoFeriasMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    TProvisaoFeriasMGR *m = Criar(prOwner, Modulos.Modulo(prCad));
    m->FRecarregaContabilizacao = false;
    m->FAnoMesAtual = 0;
    m->FDAOIncorporadora = TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(m, false, false);
    return m;
}

TProvisaoFeriasMGR *TProvisaoFeriasMGR::CreateMgrSoma(TComponent *prOwner) {
    TProvisaoFeriasMGR *m = Criar(prOwner, Modulos.Consulta, TPostType::tpTable, "tbProvisaoFeriasSoma");
    m->FRecarregaContabilizacao = false;
    m->FAnoMesAtual = 0;
    return m;
}

bool TProvisaoFeriasMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FDAOIncorporadora = nullptr;
    FClientContabilizao.reset();
    FDaoGravaDet = TQRHF_EMP_TPROVISAOFERIAS_DETMGR::CreateMgr(this, true);
    FPodeGravar = false;
    FListaExclusao.Clear();
    FInconsistencias = nullptr;
    FListaProvZerada.clear();
    return true;
}

// --- storing -------------------------------------------------------------------------------------

void TProvisaoFeriasMGR::PrepareGravacao() {
    CommandText("select first 0 * from QRHF_EMP_TPROVISAOFERIAS");
    FDaoGravaDet->CarregaEstruturaTabela("");
    FListaExclusao.Clear();
    FListaProvZerada.clear();
}

void TProvisaoFeriasMGR::PostProvisao(TDadosProvisaoFerias &d, Currency prDiasPagoProvisao, int prRef,
                                      bool prTinhaSaldoMesAnterior) {
    // A period with days to provision, a balance, or a balance last month is stored; otherwise only an
    // early period (not started by the end of the month) or one with days paid.
    FPodeGravar = !d.FProporc.IsZero() || !d.FSaldo.IsZero() || prTinhaSaldoMesAnterior;
    if (!FPodeGravar)
        FPodeGravar = UltimoDiaMes(prRef) < d.GetIniPerAquis() || prDiasPagoProvisao > Currency();
    AddOnline(d);
    GravaProvisaoContabilizada(d);
}

void TProvisaoFeriasMGR::GravaProvisaoContabilizada(TDadosProvisaoFerias &d) {
    if (FPodeGravar && FContabilizacao->Debito_Credito_Lote_OK(false)) {
        FContabilizacao->ContabilizaLoteVerificacao();
        AppendProvisao(d);
        return;
    }
    // The month would be stored as if there were nothing to provision: a batch that found its accounts
    // but does not balance is said, so that the clerk does not take the zeroed month for a result.
    if (FPodeGravar && FInconsistencias)
        FInconsistencias->Add_Erro("Existe diferença entre débito e crédito nos valores contabilizados.");
    FContabilizacao->ClearContabilizacaoLote();
    PostProvisaoZerada(d.FEmpresa, d.FColaborador, d.FReferencia);
}

void TProvisaoFeriasMGR::AppendProvisao(const TDadosProvisaoFerias &d) {
    const bool comCentro = d.FPlanoCC != 0 && d.FCodTPCC != 0;
    for (int i = 0; i < d.Count(); ++i) {
        const TLinhaProvisaoFerias &l = *d.Items(i);
        if (FState < 2)
            Post();
        Append();
        SetCODEMP(d.FEmpresa);
        SetCODCOL(d.FColaborador);
        SetLINHAPFER(Ord(l.TipoProvisaoFerias()));
        SetINIPERAQUISPFER(d.GetIniPerAquis());
        SetORDEMCCPFER(d.FCodTPCC);
        SetPLANOCC(d.FPlanoCC);
        if (comCentro) {
            SetCODCENTRO(d.FPlanoCC);
            SetCODTPCC(d.FCodTPCC);
        }
        SetDATAVENCPFER(d.GetFimPerAquis());
        SetSALBASEPFER(d.FSalBase.ToDouble());
        SetSDPFER(d.FSaldo.ToDouble());
        SetADICIONAISPFER(d.FAdicionaisInt.ToDouble());
        SetMEDIASPFER(d.FMedias.ToDouble());
        SetOUTRASBASESPFER(d.FOutrasBases.ToDouble());
        SetFALTASPFER(d.FFaltas.ToDouble());
        SetFERIASPFER(l.FFerias.ToDouble());
        SetUMTERCOPFER(l.FUmTerco.ToDouble());
        SetFGTSPFER(l.FFGTS.ToDouble());
        SetINSSPFER(l.FINSS.ToDouble());
        SetTERCFPASPFER(l.FTERC_FPAS.ToDouble());
        SetCNAERATPFER(l.FCNAE_RAT.ToDouble());
        SetRATAPOPFER(l.FRATAPO.ToDouble());
        SetPISPFER(l.FPIS.ToDouble());
        SetTOTPFER(l.Total().ToDouble());
        SetPRPFER(d.FProporc.ToDouble());
        SetBASEFGTSPFER(d.FBaseFGTS.ToDouble());
        SetBASEINSSPFER(d.FBaseINSS.ToDouble());
        SetBASEPISPFER(d.FBasePIS.ToDouble());
        SetREFPFER(d.FReferencia);
        SetRESCISAOPFER(d.FDemitido ? "TRUE" : "FALSE");
        SetPORTOMADORPFER(d.FPorTomador ? "TRUE" : "FALSE");
    }
    Post();
    TQRHF_EMP_TPROVISAOFERIAS_DETMGR &det = *FDaoGravaDet;
    for (int i = 0; i < d.CountRateio(); ++i) {
        const TLinhaProvisaoFerias &r = *d.ItemsRateio(i);
        if (det.FState < 2)
            det.Post();
        det.Append();
        det.SetCODEMP(d.FEmpresa);
        det.SetCODCOL(d.FColaborador);
        det.SetLINHAPFER(Ord(r.TipoProvisaoFerias()));
        det.SetINIPERAQUISPFER(d.GetIniPerAquis());
        det.SetPLANOCC(d.FPlanoCC);
        det.SetORDEMCCPFER(d.FCodTPCC);
        det.SetREFPFER(d.FReferencia);
        det.SetORDEM(i);
        det.FN("BDCODHIST").SetValue(r.FOrdemHistorico > 0 ? Variant(r.FOrdemHistorico) : Variant());
        det.SetFERIAS(r.FFerias);
        det.SetUMTERCO(r.FUmTerco);
        det.SetFGTS(r.FFGTS);
        det.SetINSS(r.FINSS);
        det.SetFPAS(r.FTERC_FPAS);
        det.SetCNAE(r.FCNAE_RAT);
        det.SetRATAPO(r.FRATAPO);
        det.SetPIS(r.FPIS);
    }
    det.Post();
}

void TProvisaoFeriasMGR::PostProvisaoZerada(int prEmp, int prCol, int prRef) {
    if (!FListaProvZerada.insert(ChaveZerada(prEmp, prCol, prRef)).second)
        return;
    DeleteProvisao(prEmp, prCol, prRef);
    if (FState < 2)
        Post();
    Append();
    SetCODEMP(prEmp);
    SetCODCOL(prCol);
    SetINIPERAQUISPFER(PrimeiroDiaMes(prRef));
    SetORDEMCCPFER(0);
    SetPLANOCC(0);
    SetLINHAPFER(Ord(TTipoProvisaoFerias::tpFerZerado));
    for (auto set :
         {&TProvisaoFeriasMGR::SetPRPFER, &TProvisaoFeriasMGR::SetSDPFER, &TProvisaoFeriasMGR::SetSALBASEPFER,
          &TProvisaoFeriasMGR::SetADICIONAISPFER, &TProvisaoFeriasMGR::SetMEDIASPFER,
          &TProvisaoFeriasMGR::SetOUTRASBASESPFER, &TProvisaoFeriasMGR::SetFERIASPFER,
          &TProvisaoFeriasMGR::SetUMTERCOPFER, &TProvisaoFeriasMGR::SetFGTSPFER, &TProvisaoFeriasMGR::SetINSSPFER,
          &TProvisaoFeriasMGR::SetTERCFPASPFER, &TProvisaoFeriasMGR::SetCNAERATPFER, &TProvisaoFeriasMGR::SetRATAPOPFER,
          &TProvisaoFeriasMGR::SetPISPFER, &TProvisaoFeriasMGR::SetTOTPFER, &TProvisaoFeriasMGR::SetBASEFGTSPFER,
          &TProvisaoFeriasMGR::SetBASEINSSPFER, &TProvisaoFeriasMGR::SetBASEPISPFER,
          &TProvisaoFeriasMGR::SetFALTASPFER})
        (this->*set)(0.0);
    SetREFPFER(prRef);
    SetRESCISAOPFER("FALSE");
    SetPORTOMADORPFER("FALSE");
    Post();
}

std::string TProvisaoFeriasMGR::GetPostProvisaoZerada() {
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetREFPFER();
    if (!FListaProvZerada.insert(ChaveZerada(emp, col, ref)).second)
        return "";
    const std::string mes = S(ref);
    std::string zeros;
    for (int i = 0; i < 17; ++i)
        zeros += "0, ";
    return "insert into " + std::string("QRHF_EMP_TPROVISAOFERIAS") +
           "(BDCODEMP, BDCODCOL, BDINIPERAQUISPFER, BDORDEMCCPFER, BDPLANOCC, BDLINHAPFER, BDPRPFER, BDSDPFER, "
           "BDSALBASEPFER, BDADICIONAISPFER, BDMEDIASPFER, BDOUTRASBASESPFER, BDFERIASPFER, BDUMTERCOPFER, "
           "BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, BDCNAERATPFER, BDRATAPOPFER, BDPISPFER, BDTOTPFER, "
           "BDBASEFGTSPFER, BDBASEINSSPFER, BDBASEPISPFER, BDREFPFER, BDFALTASPFER, BDRESCISAOPFER, "
           "BDPORTOMADORPFER)" +
           " values (" + S(emp) + "," + S(col) + "," + QuotedStr(mes.substr(0, 4) + "-" + mes.substr(4, 2) + "-01") +
           ", 0, 0, " + "15" + ", 0, " + zeros + mes + ", 0, 'FALSE', " + "'FALSE');";
}

void TProvisaoFeriasMGR::CriaEstruturaContabilizacao() {
    if (FClientContabilizao) {
        FClientContabilizao->EsvaziaLinhas();
        return;
    }
    FClientContabilizao.reset(TSQLMGR::CreateMgr(nullptr));
    TDAOFactory &c = *FClientContabilizao;
    c.AddFieldDef("BDCODEMP", VarType::Integer);
    c.AddFieldDef("BDCODCOL", VarType::Integer);
    c.AddFieldDef("BDNOMECOL", VarType::Text, 300);
    c.AddFieldDef("BDORDEM", VarType::Integer);
    c.AddFieldDef("BDREF", VarType::Integer);
    c.AddFieldDef("BDORDEMCC", VarType::Integer);
    c.AddFieldDef("BDINIPERAQUI", VarType::Date);
    c.AddFieldDef("BDTIPO", VarType::Integer);
    for (const char *valor : {"BDFERIAS", "BDABONO", "BDFGTS", "BDINSS", "BDTERC", "BDRAT", "BDRATAPO", "BDPIS"})
        c.AddFieldDef(valor, VarType::Money);
    c.AddFieldDef("BDPLANOCC", VarType::Integer);
    c.AddFieldDef("BDCODCC", VarType::Integer);
    c.AddFieldDef("BDCLASSCC", VarType::Text, 300);
    c.AddFieldDef("BDCODEMPSUC", VarType::Integer);
    c.AddFieldDef("BDPROXIMOPERIODOMESMOATUAL", VarType::Text, 5);
}

void TProvisaoFeriasMGR::AddOnline(TDadosProvisaoFerias &d) {
    if (!FContabilizacao)
        FContabilizacao = Criar_Contabilizacao(200);
    FContabilizacao->CriaLoteVerificacao();
    CriaEstruturaContabilizacao();
    TControlaClientContabiliza obj(nullptr, FClientContabilizao.get());
    FConfiguracao.SelectPlanoConfigEmp(d.FEmpresa, 2, d.FReferencia, FRecarregaContabilizacao, 1, 0, false);
    SetExibeInfColLan(d.FEmpresa, d.FReferencia);
    int sucessora = -1; // read once, at the first share posted
    for (int i = 0; i < d.CountRateio(); ++i) {
        const TLinhaProvisaoFerias &r = *d.ItemsRateio(i);
        const int tipo = Ord(r.TipoProvisaoFerias());
        FClientContabilizao->EsvaziaLinhas();
        if (!PostagemDaLinha(tipo))
            continue;
        if (sucessora < 0)
            sucessora = d.CodEmpSuc();
        obj.Insert();
        obj.setCodEmp(d.FEmpresa);
        obj.setCODCOL(d.FColaborador);
        obj.setNomeCol(d.FNomeCol);
        obj.setREF(d.FReferencia);
        obj.setTIPO(tipo);
        obj.SetPerAqui(d.GetIniPerAquis());
        obj.SetOrdem(d.FCodTPCC);
        obj.SetInd(i);
        obj.SetPlanoCC(d.FPlanoCC);
        obj.SetCodCC(r.FCodCC);
        obj.SetClassCC(r.FClassificacaoCC);
        obj.setFERIAS(r.FFerias);
        obj.setABONO(r.FUmTerco);
        obj.setFGTS(r.FFGTS);
        obj.setINSS(r.FINSS);
        obj.setTERC(r.FTERC_FPAS);
        obj.setRAT(r.FCNAE_RAT);
        obj.setRATAPO(r.FRATAPO);
        obj.setPIS(r.FPIS);
        obj.SetCodEmpSuc(sucessora);
        obj.SetProximoPeriodoMesmoAtual(d.FProximoPeriodoMesmoAtual);
        obj.Post();
        ContabilizaClient(obj);
    }
}

void TProvisaoFeriasMGR::ContabilizaClient(TControlaClientContabiliza &o) {
    const TPostagemLinhaProvisao *p = PostagemDaLinha(o.GetTIPO());
    if (!p)
        return;
    const TDateTime data = UltimoDiaMes(o.GetREF());
    const std::string suf = p->Sufixo;
    const int64_t sinal = p->Sinal;
    const std::string c = p->Complemento;
    LancaValor(o, "PROVFER" + suf, "Férias", c, o.GetFERIAS() * sinal, data);
    LancaValor(o, "PROVFERUMT" + suf, "Abono", c, o.GetABONO() * sinal, data);
    LancaValor(o, "PROVFERFGTS" + suf, "FGTS Férias", c, o.GetFGTS() * sinal, data);
    LancaValor(o, "PROVFERINSS" + suf, "INSS Férias", c, o.GetINSS() * sinal, data);
    LancaValor(o, "PROVFERTERC" + suf, "TERC Férias", c, o.GetTERC() * sinal, data);
    LancaValor(o, "PROVFERRAT" + suf, "RAT Férias", c, o.GetRAT() * sinal, data);
    LancaValor(o, "PROVFERRATAPO" + suf, "RAT aposentadoria Férias", c, o.GetRATAPO() * sinal, data);
    LancaValor(o, "PROVFERPIS" + suf, "PIS Férias", c, o.GetPIS() * sinal, data);
}

void TProvisaoFeriasMGR::LancaValor(TControlaClientContabiliza &o, const std::string &prChave,
                                    const std::string &prDescricao, const std::string &prComplemento, Currency prValor,
                                    TDateTime prData) {
    if (o.GetProximoPeriodoMesmoAtual() || prValor.IsZero())
        return;
    TLancamentoProvisao l;
    l.Chave = prChave;
    l.Descricao = prDescricao;
    l.Complemento = prComplemento;
    l.Valor = prValor;
    l.Data = prData;
    l.CodEmp = o.GetCodEmp();
    l.CodCol = o.GetCODCOL();
    l.Ref = o.GetREF();
    l.Tipo = o.GetTIPO();
    l.PlanoCC = o.GetPlanoCC();
    l.CodCC = o.GetCodCC();
    l.NomeCol = o.GetNomeCol();
    l.ClassCC = o.GetClassCC();
    l.SqlVinculo =
        "insert into TOL_QRHF_EMP_TPROVFER_DET (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, "
        "BDREFPFER, BDORDEMCCPFER, BDPLANOCC, BDORDEM, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)";
    l.ParamsVinculo = {Variant(l.CodEmp),       Variant(l.CodCol),   Variant(l.Tipo),
                       Variant(o.GetPerAqui()), Variant(l.Ref),      Variant(o.GetOrdem()),
                       Variant(l.PlanoCC),      Variant(o.GetInd()), Variant(o.GetCodEmpSuc())};
    l.TipoComplemento = 56;
    l.TipoAgrupamento = 5;
    l.ExibeInfColLan = FExibeInfColLan;
    if (!LancaValorProvisao(*FContabilizacao, FConfiguracao, FDAOIncorporadora, FInconsistencias, l))
        FPodeGravar = false;
}

void TProvisaoFeriasMGR::SetExibeInfColLan(int prEmpresa, int prRef) {
    if (prEmpresa == FEmpAuxExibeInfColLan && prRef == FRefAuxExibeInfColLan)
        return;
    FExibeInfColLan = LeExibeInfColLan(prEmpresa, prRef);
    FEmpAuxExibeInfColLan = prEmpresa;
    FRefAuxExibeInfColLan = prRef;
}

void TProvisaoFeriasMGR::CommitProvisao() {
    const std::string erro =
        GravaLoteProvisao(FListaExclusao, *this, *FDaoGravaDet, FContabilizacao,
                          "ContabProvisaoFerias_" + S(FAnoMesAtual) + "_.sql", "ApagaContabProvisaoFerias.sql");
    RollbackProvisao();
    PrepareGravacao();
    // A batch not written is a failure of the run, as for every kind: the run tells its cause and, when
    // another program stored its employees meanwhile, keeps theirs or calculates them again.
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar a provisão de férias: " + erro);
}

void TProvisaoFeriasMGR::RollbackProvisao() {
    FListaExclusao.Clear();
    FListaProvZerada.clear();
    FDaoGravaDet->RollBack();
    if (FState < 2)
        RollBack();
    // Postings accepted into a batch that is not written must not reach the next one.
    if (FContabilizacao) {
        FContabilizacao->ClearContabilizacao();
        FContabilizacao->ClearContabilizacaoLote();
    }
}

void TProvisaoFeriasMGR::DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    std::string sql = "delete from QRHF_EMP_TPROVISAOFERIAS where BDREFPFER = " + S(prRef);
    if (!prEmp.empty())
        sql += " and " + prEmp;
    if (!prCol.empty())
        sql += " and " + prCol;
    FListaExclusao.Add(sql);
}

void TProvisaoFeriasMGR::DeleteProvisao(int prEmp, int prCol, int prRef) {
    // Bound: one prepared statement for every employee of the run.
    FListaExclusao.Add("delete from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER = ?",
                       {Variant(prEmp), Variant(prCol), Variant(prRef)});
}

void TProvisaoFeriasMGR::DeleteApuracao(int prEmp, int prCol, int prRef) {
    CommandText("delete from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER = ?",
                {Variant(prEmp), Variant(prCol), Variant(prRef)}, TExecuteAs::eaExecute);
}

// --- re-posting ----------------------------------------------------------------------------------

std::vector<std::string> TProvisaoFeriasMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                           TDateTime prDataFinal, int, int prEmpresa,
                                                                           TInconsistencias_JOV *) {
    const std::string periodo = prDataFinal.IsNull() ? " and bdrefpfer >= " + S(prDataInicial.Referencia())
                                                     : " and bdrefpfer between " + S(prDataInicial.Referencia()) +
                                                           " and " + S(prDataFinal.Referencia());
    return {" delete from TOL_QRHF_EMP_TPROVFER_DET where bdcodemp = " + S(prEmpresa) + periodo,
            " delete from TOL_QRHF_EMP_TPROVFER where bdcodemp = " + S(prEmpresa) + periodo};
}

int TProvisaoFeriasMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int, int prEmpresa,
                                      TInconsistencias_JOV *prInconsistencia) {
    FInconsistencias = prInconsistencia;
    if (FStatusRecontabilizacao)
        FStatusRecontabilizacao->SetPosicaoPrincipal(0);
    const std::string inicio = S(prDataInicial.Referencia());
    const bool comFim = !prDataFinal.IsNull();
    const std::string fimPf = comFim ? " and pf.bdrefpfer <= " + S(prDataFinal.Referencia()) : "";
    const std::string fimDet = comFim ? " and det.bdrefpfer <= " + S(prDataFinal.Referencia()) : "";
    const std::string erro = Executa_Script(std::vector<std::string>{
        " insert into qrhf_emp_tprovisaoferias_det(BDCODEMP,BDCODCOL,BDLINHAPFER,BDINIPERAQUISPFER,BDORDEMCCPFER,"
        "BDPLANOCC,BDREFPFER,BDORDEM,BDCODHIST,BDFERIAS,BDUMTERCO,BDFGTS,BDINSS,BDFPAS,BDCNAE,BDRATAPO,BDPIS) "
        " select pf.BDCODEMP,pf.BDCODCOL,pf.BDLINHAPFER,pf.BDINIPERAQUISPFER,pf.BDORDEMCCPFER,pf.BDPLANOCC,"
        "pf.BDREFPFER, 0 BDORDEM, null BDCODHIST, pf.BDFERIASPFER,pf.BDUMTERCOPFER,pf.BDFGTSPFER,pf.BDINSSPFER,"
        "pf.BDTERCFPASPFER,pf.BDCNAERATPFER,pf.BDRATAPOPFER,pf.BDPISPFER from qrhf_emp_tprovisaoferias pf "
        " where pf.bdcodemp = " +
        S(prEmpresa) + " and pf.bdrefpfer >= " + inicio + fimPf + " and " + " not exists( " +
        " select * from qrhf_emp_tprovisaoferias_det det " + " where det.BDCODEMP = pf.BDCODEMP and " +
        "       det.BDCODCOL = pf.BDCODCOL and " + "       det.BDLINHAPFER = pf.BDLINHAPFER and " +
        "       det.BDINIPERAQUISPFER = pf.BDINIPERAQUISPFER and " +
        "       det.BDORDEMCCPFER = pf.BDORDEMCCPFER and " + "       det.BDPLANOCC = pf.BDPLANOCC and " +
        "       det.BDREFPFER = pf.BDREFPFER " + "       and det.bdcodemp = " + S(prEmpresa) +
        " and det.bdrefpfer >= " + inicio + fimDet + " ) "});
    if (!erro.empty()) {
        if (prInconsistencia)
            prInconsistencia->Add_Erro("Não foi possivel criar dados para contabilização da provisão de férias. Erro:" +
                                       erro);
        return -1;
    }
    // Without an end date the partnership companies are those valid at the start date.
    const std::string dataIni = SqlDate(prDataInicial), dataFim = SqlDate(comFim ? prDataFinal : prDataInicial);
    const std::string sql =
        "select pf.bdcodemp, pf.bdcodcol, colcad.bdnomcol BDNOMECOL, pf.bdordem, pf.bdrefpfer bdref, "
        "pf.bdordemccpfer bdordemcc, pf.bdiniperaquispfer BDINIPERAQUI,  pf.bdlinhapfer bdtipo, pf.bdferias, "
        "pf.bdumterco bdabono, pf.bdfgts, pf.bdinss, pf.bdfpas BDTERC, pf.bdcnae bdrat, pf.bdratapo, pf.bdpis, "
        "pf.bdplanocc,  cc.bdcodtpcc bdcodcc, cc.bdctalon bdclasscc,  case    when "
        "coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then    (    select first 1 coalesce(BDCODEMPSCP, "
        "pf.BDCODEMP) from TEMPRESAS_SCP    where BDIDENTIFICACAOSCP = (select BDCNPJTOM from QRH_BASE_TCUSTOM "
        "where BDCODCENTRO = his.bdcodcentro and BDCODTPCC = cc.bdcodtpcc) AND          BDDATAINICIAL <= " +
        dataFim + " AND (BDDATAFINAL >= " + dataIni + " or (BDDATAFINAL is null)) " + "   ) " +
        " else pf.BDCODEMP end BDCODEMPSUC, 'FALSE' BDPROXIMOPERIODOMESMOATUAL " +
        " from QRHF_EMP_TPROVISAOFERIAS_DET pf " +
        " left outer join vw_qrh_emp_tcolcon_cad colcad on (pf.bdcodemp = colcad.bdcodemp and pf.bdcodcol = "
        "colcad.bdcodcol) " +
        " left outer join qrhf_emp_tprepfn his on (pf.bdcodemp = his.bdcodemp and pf.bdcodcol = his.bdcodcol and "
        "pf.bdcodhist = his.bdordem) " +
        " left outer join centros_tpcc cc on (his.bdcodcentro = cc.bdcodcentro and his.bdcodtpcc = cc.bdcodtpcc) " +
        " left outer join VW_TEMPRESAS_REF EMPREF on (EMPREF.BDCODEMP = pf.BDCODEMP) " +
        " where pf.bdcodemp = " + S(prEmpresa) + " and pf.bdrefpfer >= " + inicio + fimPf;
    if (FStatusRecontabilizacao) {
        TSQLMGR::Emprestimo c;
        c->CommandText("select count(*) bdconta from (" + sql + ")");
        FStatusRecontabilizacao->SetMaximoPrincipal(c->FN("BDCONTA").AsInteger());
    }
    CommandText(sql);
    if (!FContabilizacao)
        FContabilizacao = Criar_Contabilizacao(200);
    TControlaClientContabiliza obj(nullptr, this);
    int postados = 0;
    for (First(); !Eof(); Next()) {
        if (FStatusRecontabilizacao)
            FStatusRecontabilizacao->AvancaPrincipal();
        // The configuration of the row's company and month (read once per pair).
        FConfiguracao.SelectPlanoConfigEmp(obj.GetCodEmp(), 2, obj.GetREF(), FRecarregaContabilizacao, 1, 0, false);
        SetExibeInfColLan(obj.GetCodEmp(), obj.GetREF());
        FContabilizacao->CriaLoteVerificacao();
        ContabilizaClient(obj);
        FContabilizacao->ContabilizaLoteVerificacao();
        if (FonExecuteContabilizacaoManual)
            FonExecuteContabilizacaoManual(this);
        ++postados;
    }
    return postados;
}

// --- selects -------------------------------------------------------------------------------------

int TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(TComponent *prSender, int prCodEmp, int prCodCol,
                                                     int prAnoMesAtual) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(prSender));
    // Asked for every employee of a run: bound, so that each statement is prepared once.
    const Variant emp(prCodEmp), col(prCodCol), mes(prAnoMesAtual);
    q->CommandText("select first 1 BDREFPFER from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDREFPFER < ? order by BDREFPFER DESC ",
                   {emp, col, mes});
    if (q->IsEmpty())
        return 0;
    const int anterior = IncReferencia(prAnoMesAtual, -1);
    if (q->FN("BDREFPFER").AsInteger() == anterior)
        return 0;
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDREFCOMP = ? union all select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? "
                   "and BDCODCOL = ? and BDREFCOMP = ?",
                   {emp, col, mes, emp, col, mes});
    if (!q->IsEmpty())
        return 2;
    q->CommandText("select * from QRH_EMP_TSITCOL where BDCODEMP = ? and BDCODCOL = ? and ((BDDATAFIMSIT is null) or "
                   "(cast(? as date) between BDDATAINISIT and BDDATAFIMSIT))",
                   {emp, col, Variant(PrimeiroDiaMes(anterior))});
    return q->IsEmpty() ? 1 : 0;
}

std::string TProvisaoFeriasMGR::GetSqlPeriodosComSaldo(const std::string &prEmp, const std::string &prCol,
                                                       int prAnoMes) {
    std::string sql =
        " select * from qrhf_emp_tprovisaoferias pf where pf.bdlinhapfer = " + S(Ord(TTipoProvisaoFerias::tpFerSaldo)) +
        " and (" + AlgumValor("pf.", false) + ") ";
    if (!prEmp.empty()) {
        sql += " and " + prEmp;
        if (!prCol.empty())
            sql += " and " + prCol;
    }
    sql += " and pf.bdrefpfer = " + S(IncReferencia(prAnoMes, -1));
    SalvaTextoArquivoProjeto("SelectPeriodoAquisitivoComSaldo.sql", sql);
    return sql;
}

void TProvisaoFeriasMGR::SelectPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    CommandText(GetSqlPeriodosComSaldo(prEmp, prCol, prAnoMes));
}

void TProvisaoFeriasMGR::SelectTotalPagoProvisoes(const std::string &prEmp, const std::string &prCol,
                                                  const std::string &prWhereAux, int prReferencia, int prAnoMesAtual) {
    SelectTotalPagoProvisoes(prEmp, prCol, prWhereAux, prReferencia, prAnoMesAtual, {});
}

void TProvisaoFeriasMGR::SelectTotalPagoProvisoes(int prEmp, int prCol, const std::vector<TDateTime> &prIniPerAquis,
                                                  int prReferencia, int prAnoMesAtual) {
    // The employee and his periods are bound: one prepared statement per count of periods, for the run.
    std::vector<Variant> valores = {Variant(prEmp), Variant(prCol)};
    std::string marcas;
    for (const TDateTime &d : prIniPerAquis) {
        marcas += marcas.empty() ? "?" : ",?";
        valores.emplace_back(d);
    }
    SelectTotalPagoProvisoes("pf.BDCODEMP = ?", "pf.BDCODCOL = ?",
                             marcas.empty() ? std::string() : "pf.bdiniperaquispfer in (" + marcas + ")", prReferencia,
                             prAnoMesAtual, valores);
}

void TProvisaoFeriasMGR::SelectTotalPagoProvisoes(const std::string &prEmp, const std::string &prCol,
                                                  const std::string &prWhereAux, int prReferencia, int prAnoMesAtual,
                                                  const std::vector<Variant> &prValores) {
    std::string sql = " select pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer, ";
    bool primeira = true;
    for (const char *c : ColunasValores) {
        const std::string coluna = LowerCase(c);
        sql += std::string(primeira ? " " : ", ") + "sum(pf." + coluna + ") " + coluna;
        primeira = false;
    }
    sql += " from qrhf_emp_tprovisaoferias pf where pf.bdlinhapfer" +
           std::string(prAnoMesAtual > 0 ? " in (8, 11) " : " = 11 ") + " and " + " ( " + AlgumValor("pf.", true) +
           " ) " + " and pf.bdrefpfer < " + S(prReferencia);
    if (!prEmp.empty()) {
        sql += " and " + prEmp;
        if (!prCol.empty())
            sql += " and " + prCol;
    }
    if (!prWhereAux.empty())
        sql += " and " + prWhereAux;
    sql += " group by pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer ";
    SalvaTextoArquivoProjeto("TotalPagoProvisaoFerias.sql", TScriptItem{sql, prValores}.Text());
    CommandText(sql, prValores);
}

void TProvisaoFeriasMGR::SelectTotalPagoProvisoesSemPA() {
    std::string sql = "select first 0 pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer";
    for (const char *c : ColunasValores)
        sql += ", pf." + LowerCase(c);
    sql += " from qrhf_emp_tprovisaoferias pf";
    SalvaTextoArquivoProjeto("TotalPagoProvisaoFeriasSemPA.sql", sql);
    CommandText(sql);
}

void TProvisaoFeriasMGR::Select_AcertoPagtoAntesRescisao(int prEmp, int prCol, int prRef) {
    const std::string sql = "select pf.* from QRHF_EMP_TPROVISAOFERIAS pf join QRH_EMP_TRESCISAO resc on "
                            "(resc.BDCODEMP = pf.BDCODEMP and resc.BDCODCOL = pf.BDCODCOL) where pf.BDCODEMP = ? and "
                            "pf.BDCODCOL = ? and pf.BDREFPFER >= resc.BDREFRESCISAO and pf.BDREFPFER < ? and "
                            "BDLINHAPFER = 8";
    const std::vector<Variant> valores = {Variant(prEmp), Variant(prCol), Variant(prRef)};
    SalvaTextoArquivoProjeto("AcertoPgtoProvisaoFeriasAntesRescisao.sql", TScriptItem{sql, valores}.Text());
    CommandText(sql, valores);
}

namespace {

//! The company and employee conditions as the balance procedure takes them (texts, or null), followed by
//! its other arguments: bound, so that the call is prepared once whatever the employees.
std::vector<Variant> ArgumentosProcedimento(const std::string &prEmp, const std::string &prCol,
                                            std::initializer_list<Variant> prOutros) {
    std::vector<Variant> a{prEmp.empty() ? Variant() : Variant(CondEmpProvisao(prEmp, "PFER.")),
                           prCol.empty() ? Variant() : Variant(CondColProvisao(prCol, "PFER."))};
    a.insert(a.end(), prOutros);
    return a;
}

} // namespace

void TProvisaoFeriasMGR::Select_SaldoProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes,
                                               int prLinha, bool prMensal) {
    const std::string sql =
        "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, ?, ?) order by bdcodemp, bdcodcol, BDINIPERAQUISPFER ";
    const std::vector<Variant> a = ArgumentosProcedimento(
        prEmp, prCol, {Variant(prAnoMes), prLinha < 0 ? Variant() : Variant(prLinha), Variant(prMensal ? 1 : 0)});
    SalvaTextoArquivoProjeto("SaldoProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

void TProvisaoFeriasMGR::Select_SaldoInicialProvisoes(const std::string &prEmp, const std::string &prCol,
                                                      int prAnoMes) {
    const std::string sql = "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, 12, 1)";
    const std::vector<Variant> a = ArgumentosProcedimento(prEmp, prCol, {Variant(prAnoMes)});
    SalvaTextoArquivoProjeto("SaldoInicialProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

void TProvisaoFeriasMGR::Select_SomaProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    const std::string sql = "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, null)";
    const std::vector<Variant> a = ArgumentosProcedimento(prEmp, prCol, {Variant(prAnoMes)});
    SalvaTextoArquivoProjeto("SomaProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

void TProvisaoFeriasMGR::Select_ProvisaoFeriasNaoZeradaNoMes(int prEmp, int prCol, int prRef,
                                                             const std::string &prIniPerAquis) {
    const std::string sql = "select first 1 BDCODEMP, BDCODCOL, BDINIPERAQUISPFER, BDREFPFER from "
                            "QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = " +
                            S(prEmp) + " and BDCODCOL = " + S(prCol) + " and BDREFPFER = " + S(prRef) +
                            " and BDINIPERAQUISPFER = " + QuotedStr(prIniPerAquis) + " and BDLINHAPFER <> " + "15";
    SalvaTextoArquivoProjeto("ProvisaoFeriasNaoZeradasNoMes.sql", sql);
    CommandText(sql);
}

void TProvisaoFeriasMGR::Select_ProvisaoFeriasParaZeramento(const std::string &prEmp, const std::string &prCol,
                                                            int prRef) {
    FListaProvZerada.clear();
    const std::string ant = S(IncReferencia(prRef, -1));
    std::string sql =
        "select COL.BDCODEMP, COL.BDCODCOL, " + ant + " BDREFPFER " + "from QRH_EMP_TCOLCON COL " +
        "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = COL.BDCODEMP and RESC.BDCODCOL = "
        "COL.BDCODCOL) " +
        "where COL.BDREFADMCOL <= " + ant + " " +
        "and ((RESC.BDDATARESCISAO is null) or (RESC.BDDATARESCISAO is not null and "
        "RESC.BDREFRESCISAO > " +
        ant + ")) " + "and not exists ( " + "select PROV.BDCODEMP, PROV.BDCODCOL, PROV.BDREFPFER " +
        "from QRHF_EMP_TPROVISAOFERIAS PROV " +
        "where PROV.BDCODEMP = COL.BDCODEMP and PROV.BDCODCOL = COL.BDCODCOL and PROV.BDREFPFER = " + ant + ") ";
    if (!prEmp.empty()) {
        sql += " and " + CondEmpProvisao(prEmp, "COL.");
        if (!prCol.empty())
            sql += " and " + StringReplace(UpperCase(prCol), "BDCODCOL", "COL.BDCODCOL");
    }
    CommandText(sql);
}

std::string TProvisaoFeriasMGR::GetSelect_ProvisaoFeriasRescFC(const std::string &prEmp, const std::string &prCol,
                                                               int prAnoMes) {
    const std::string mes = S(prAnoMes);
    // The conditions of each where clause, qualified by the alias, each after " and ".
    const auto condicoes = [&](const std::string &prAlias) {
        std::string c;
        if (!prEmp.empty())
            c += " and " + CondEmpProvisao(prEmp, prAlias);
        if (!prCol.empty())
            c += " and " + CondColProvisao(prCol, prAlias);
        return c + " ";
    };
    std::string t = "((V.BDCLAVER starting with " + QuotedStr("7.010");
    for (const char *c : {"7.012", "7.030", "7.031", "7.032", "7.033"})
        t += ") or " + std::string("(V.BDCLAVER starting with ") + QuotedStr(c);
    t += ")) and ";
    const std::string a =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFFN, FC.BDREFCOMP, 0 BDQTD from QRHF_EMP_TFOLHACOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFFN) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC "
        "from QRHF_EMP_TVERBAFC FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FCV.BDCODVER) "
        "where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFFN and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFFN = FC.BDREFFN and FCV.BDREFFC = "
        "FC.BDREFFC " +
        condicoes("FCV.") + "group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC " + ") and " +
        "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFFN " + condicoes("FC.");
    const std::string b =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP, COUNT(*) BDQTD from QRHF_EMP_TFOLTOMCOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFTOMADOR) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, "
        "FCV.BDREFFC from QRHF_EMP_TVERBAFCTOMADOR FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = "
        "FCV.BDCODVER) where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFTOMADOR and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFTOMADOR = FC.BDREFTOMADOR and "
        "FCV.BDREFFC = FC.BDREFFC and FCV.BDORDEM = FC.BDORDEM " +
        condicoes("FCV.") + "group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, FCV.BDREFFC " + ") and " +
        "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFTOMADOR " + condicoes("FC.");
    const std::string sql = "select BDCODEMP, BDCODCOL, BDREFFN, BDREFCOMP from (" + a + " union all " + b +
                            " group by FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP )";
    SalvaTextoArquivoProjeto("ProvisaoComplementarFerias.sql", sql);
    return sql;
}

void TProvisaoFeriasMGR::SelectConsulta(const std::string &prEmp, const std::string &prCol, int prAAAAMM) {
    std::string where;
    if (!prEmp.empty()) {
        where += StringReplace(prEmp, "BDCODEMP", "PFER.BDCODEMP") + " ";
        if (!prCol.empty())
            where += "and " + StringReplace(prCol, "BDCODCOL", "PFER.BDCODCOL") + " ";
    }
    if (prAAAAMM != 0) {
        where += std::string(where.empty() ? "" : "and ") + "PFER.BDREFPFER = " + S(prAAAAMM) + " ";
        SetCompentencia(prAAAAMM);
    } else
        SetCompentencia(TDateTime::Today().Referencia());
    const std::string sql =
        "select PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDPLANOCC, PFER.BDORDEMCCPFER, PFER.BDLINHAPFER, "
        "PFER.BDINIPERAQUISPFER, PFER.BDREFPFER, PFER.BDSALBASEPFER, PFER.BDADICIONAISPFER, PFER.BDMEDIASPFER, "
        "PFER.BDOUTRASBASESPFER, PFER.BDFERIASPFER, PFER.BDUMTERCOPFER, PFER.BDFGTSPFER, PFER.BDINSSPFER, "
        "PFER.BDTERCFPASPFER, PFER.BDCNAERATPFER, PFER.BDRATAPOPFER, PFER.BDPISPFER, PFER.BDTOTPFER, "
        "PFER.BDPROPPFER, PFER.BDBASEFGTSPFER, PFER.BDBASEINSSPFER, PFER.BDBASEPISPFER, PFER.BDRESCISAOPFER, "
        "PFER.BDCODCENTRO, PFER.BDCODTPCC, PFER.BDPORTOMADORPFER, PFER.BDDATAVENCPFER, PFER.BDPRPFER, "
        "PFER.BDSDPFER, EMP.BDNOMEMP, COLCAD.BDNOMCOL, TOM.BDNOMETOM, CC.BDNOMCTA " +
        std::string("from QRHF_EMP_TPROVISAOFERIAS PFER ") +
        "left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = PFER.BDCODEMP) " +
        "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = PFER.BDCODEMP and COLCAD.BDCODCOL = "
        "PFER.BDCODCOL) " +
        "left outer join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = PFER.BDCODCENTRO and TOM.BDCODTPCC = "
        "PFER.BDCODTPCC) " +
        "left outer join CENTROS_TPCC CC on (CC.BDCODCENTRO = PFER.BDCODCENTRO and CC.BDCODTPCC = PFER.BDCODTPCC) " +
        (where.empty() ? std::string() : " where " + where) +
        " order by PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDREFPFER desc, PFER.BDINIPERAQUISPFER, PFER.BDPLANOCC, "
        "PFER.BDORDEMCCPFER, PFER.BDLINHAPFER ";
    SalvaTextoArquivoProjeto("ConsultaProvisaoFerias.sql", sql);
    CommandText(sql);
}

void TProvisaoFeriasMGR::Select_Relatorio_Provisao(const std::string &prEmp, const std::string &prCol, int prAAAAMM,
                                                   const TParametrosRelatorio_RH &prParRel, bool prPorCC) {
    const std::string ini = SqlDate(PrimeiroDiaMes(prAAAAMM)), fim = SqlDate(UltimoDiaMes(prAAAAMM));
    std::string sql =
        "select PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDLINHAPFER, PFER.BDREFPFER, PFER.BDINIPERAQUISPFER, "
        "PFER.BDORDEMCCPFER, PFER.BDPLANOCC, PFER.BDCODCENTRO, PFER.BDSALBASEPFER, PFER.BDADICIONAISPFER, "
        "PFER.BDMEDIASPFER, PFER.BDOUTRASBASESPFER, PFER.BDCODTPCC, PFER.BDFERIASPFER, PFER.BDUMTERCOPFER, "
        "PFER.BDFGTSPFER, PFER.BDINSSPFER, PFER.BDTERCFPASPFER, PFER.BDCNAERATPFER, PFER.BDRATAPOPFER, "
        "PFER.BDPISPFER, PFER.BDBASEFGTSPFER, PFER.BDBASEINSSPFER, PFER.BDRESCISAOPFER, PFER.BDBASEPISPFER, "
        "PFER.BDPROPPFER, PFER.BDTOTPFER, PFER.BDPORTOMADORPFER, PFER.BDFALTASPFER, PFER.BDDATAVENCPFER, "
        "PFER.BDPORTOMADORPFER, PFER.BDMVPFER, PFER.BDPRPFER, PFER.BDSDPFER, EMP.BDNOMEMP, COLCAD.BDNOMCOL, "
        "COL.BDDATAADMCOL, RESC.BDDATARESCISAO, CC.BDNOMETOM, TPCC.BDCTALON, TPCC.BDNOMCTA, CVINC.BDCODCLA, "
        "CV.BDCODSINTRAB, CVD.BDCODTFUC, EMPPAR.BDTIPOEMIGUIAS, "
        "extract(YEAR from PFER.BDINIPERAQUISPFER)||substring(PFER.BDINIPERAQUISPFER from 6 for 2) BDREFPERAQUI, "
        "(select BDRETORNO from PREENCHE_ESQUERDA(CAST(COALESCE(PFER.BDCODTPCC, 0) as VARCHAR(10)), 10, " +
        QuotedStr("0") + ")) BDCENTROTPCC " + ",case when PFER.BDLINHAPFER = 14 then " + QuotedStr("07.1") +
        " else lpad(cast(PFER.BDLINHAPFER as varchar(5)),2,0) end bdordem, " + "Upper(COLCAD.BDNOMCOL) BDNOMCOLUPPER " +
        (prPorCC ? "from VW_QRHF_EMP_TPROVISAOFERIAS_CC PFER " : "from QRHF_EMP_TPROVISAOFERIAS PFER ");
    static const char *const situacoes[][2] = {{"SP_SOMENTE_ATIVOS", "SA"},
                                               {"", ""},
                                               {"SP_SOMENTE_DEMITIDOS", "SD"},
                                               {"SP_SOMENTE_ADMITIDOS_MES", "SAM"},
                                               {"SP_SOMENTE_DEMITIDOS_MES", "SDM"},
                                               {"SP_ATIVOS_SEM_DEMITIDOS_MES", "ASDM"},
                                               {"SP_ATI_SEM_DEM_COM_TRANSF", "ASDMT"},
                                               {"SP_ATI_SEM_AFAST_MES_INT", "ASAMI"},
                                               {"SP_AFASTADOS_MES_INTEIRO", "AMI"}};
    const int sit = prParRel.FSitColaborador;
    if (sit >= 0 && sit <= 8 && sit != 1) {
        const std::string proc = situacoes[sit][0], a = situacoes[sit][1];
        sql += "join " + proc + "(" + (sit == 2 ? fim : ini + ", " + fim) + ") " + a + " on (" + a +
               ".BDCODEMP = PFER.BDCODEMP and " + a + ".BDCODCOL = PFER.BDCODCOL) ";
    }
    sql += "join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = PFER.BDCODEMP) "
           "join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = PFER.BDCODEMP and COL.BDCODCOL = PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = PFER.BDCODEMP and "
           "COLCAD.BDCODCOL = PFER.BDCODCOL) "
           "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = PFER.BDCODEMP and RESC.BDCODCOL = "
           "PFER.BDCODCOL and RESC.BDREFRESCISAO <= PFER.BDREFPFER) "
           "left outer join QRH_BASE_TCUSTOM CC on (CC.BDCODCENTRO = PFER.BDCODCENTRO and CC.BDCODTPCC = "
           "PFER.BDCODTPCC) "
           "left outer join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = PFER.BDCODCENTRO and TPCC.BDCODTPCC = "
           "PFER.BDCODTPCC) "
           "left outer join VW_QRH_EMP_TCOLCON_VINC CVINC on (CVINC.BDCODEMP = PFER.BDCODEMP and "
           "CVINC.BDCODCOL = PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_VINC CV on (CV.BDCODEMP = PFER.BDCODEMP and CV.BDCODCOL = "
           "PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_VINCDIA CVD on (CVD.BDCODEMP = PFER.BDCODEMP and CVD.BDCODCOL = "
           "PFER.BDCODCOL) "
           // The company parameters in force in the report's month (one row per company).
           "left outer join VW_QRHF_BASE_TEMPPAR EMPPAR on (EMPPAR.BDCODEMP = PFER.BDCODEMP) ";
    sql += " WHERE PFER.BDLINHAPFER in (0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14) ";
    if (!prEmp.empty())
        sql += " and " + StringReplace(prEmp, "BDCODEMP", "PFER.BDCODEMP");
    if (!prCol.empty())
        sql += " and " + StringReplace(prCol, "BDCODCOL", "PFER.BDCODCOL");
    if (prAAAAMM != 0)
        sql += " and PFER.BDREFPFER = " + S(prAAAAMM);
    if (!prParRel.FCentrosTomadores.empty())
        sql += " and " + StringReplace(prParRel.FCentrosTomadores, "BDCODTPCC", "PFER.BDCODTPCC");
    if (!prParRel.FClasses.empty())
        sql += " and " + StringReplace(prParRel.FClasses, "BDCODCLA", "CVINC.BDCODCLA");
    if (!prParRel.FSindicatos.empty())
        sql += " and " + StringReplace(prParRel.FSindicatos, "BDCODSINTRAB", "CV.BDCODSINTRAB");
    if (!prParRel.FFuncoes.empty())
        sql += " and " + StringReplace(prParRel.FFuncoes, "BDCODTFUC", "CVD.BDCODTFUC");
    sql += " and PFER.BDLINHAPFER <> " + std::string("15");
    SetCompentencia(prAAAAMM);
    SalvaTextoArquivoProjeto("RelProvFerias.sql", sql);
    CommandText(sql);
    SetIndexFieldNames(std::string("BDCODEMP") + (prPorCC ? ";BDCENTROTPCC" : "") +
                       (prParRel.FOrdemImpressao == 1 ? ";BDNOMCOLUPPER" : "") +
                       ";BDCODCOL;BDREFPFER;BDINIPERAQUISPFER;BDORDEM;BDLINHAPFER");
}

} // namespace folha
