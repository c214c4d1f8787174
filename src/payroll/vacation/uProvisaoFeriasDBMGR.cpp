/*
 * Stores the calculated vacation provision together with its ledger postings, and posts stored
 * months again. PostProvisao judges whether a period is worth storing, posts its cost centre
 * shares into a verification batch, and then keeps either the period's lines or a single zeroed
 * row. Deletions, rows, split rows and postings gather in the manager until CommitProvisao hands
 * them to one write and starts afresh; PrepareGravacao must have run before the first period.
 * FPodeGravar links the steps: a posting that fails clears it, and the period is then not stored.
 * ReContabiliza takes the stored split rows through the same posting code.
 */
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

// Each entry gives the ordinal of a kind, the suffix of its posting keys, the sign and the text
// added to the description. Kinds 4, 5 and 8 share the keys without suffix, and 8 to 10 post
// negative because they adjust payments. Balances, payments and the other kinds not listed here
// are stored but not posted.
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

// Answers null for a kind that is not posted, which callers must test. The pointer leads into the
// constant table and stays valid.
const TPostagemLinhaProvisao *PostagemDaLinha(int prTipo) {
    for (const TPostagemLinhaProvisao &p : PostagensLinha)
        if (p.Tipo == prTipo)
            return &p;
    return nullptr;
}

//! The key "company.employee.month" of a zeroed month.
std::string ChaveZerada(int prEmp, int prCol, int prRef) { return S(prEmp) + "." + S(prCol) + "." + S(prRef); }

} // namespace

// --- creation ------------------------------------------------------------------------------------

TProvisaoFeriasMGR::~TProvisaoFeriasMGR() = default;

TProvisaoFeriasMGR *TProvisaoFeriasMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    TProvisaoFeriasMGR *m = Criar(prOwner, Modulos.Modulo(prCad));
    m->FRecarregaContabilizacao = false;
    m->FAnoMesAtual = 0;
    // Inicializa sets this pointer to null, so it has to be created after that step and would be
    // lost if Inicializa ran again.
    m->FDAOIncorporadora = TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(m, false, false);
    return m;
}

TProvisaoFeriasMGR *TProvisaoFeriasMGR::CreateMgrSoma(TComponent *prOwner) {
    // Works under a table name of its own and, unlike CreateMgr, creates no FDAOIncorporadora.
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
    // Nothing counts as storable until PostProvisao has judged a period.
    FPodeGravar = false;
    FListaExclusao.Clear();
    FInconsistencias = nullptr;
    FListaProvZerada.clear();
    return true;
}

// --- storing -------------------------------------------------------------------------------------

void TProvisaoFeriasMGR::PrepareGravacao() {
    // Asking for zero rows brings only the column structure, which the later Append calls need;
    // the split table is prepared the same way. Both lists are emptied so that nothing from an
    // earlier batch is deleted or taken as already zeroed.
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
    // With nothing to provision, no balance now and none last month, a period starting on 10 April
    // 2024 is still stored for 202403, because 31 March comes before its start.
    if (!FPodeGravar)
        FPodeGravar = UltimoDiaMes(prRef) < d.GetIniPerAquis() || prDiasPagoProvisao > Currency();
    // The order matters: AddOnline can only clear FPodeGravar, so the flag must be set before it,
    // and the storing step must read the flag after it.
    AddOnline(d);
    GravaProvisaoContabilizada(d);
}

void TProvisaoFeriasMGR::GravaProvisaoContabilizada(TDadosProvisaoFerias &d) {
    // The batch is accepted and the rows appended only when the period may be stored and its
    // debits match its credits. Otherwise the batch is dropped, so that no posting remains for a
    // provision that was not stored.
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
    // The zeroed row belongs to the employee and month, not to the period, so several refused
    // periods still leave just one.
    PostProvisaoZerada(d.FEmpresa, d.FColaborador, d.FReferencia);
}

void TProvisaoFeriasMGR::AppendProvisao(const TDadosProvisaoFerias &d) {
    // The two cost centre columns are filled only when both codes are present; otherwise they stay
    // unset and do not receive a zero as if it were a code.
    const bool comCentro = d.FPlanoCC != 0 && d.FCodTPCC != 0;
    for (int i = 0; i < d.Count(); ++i) {
        const TLinhaProvisaoFerias &l = *d.Items(i);
        // A row appended in one turn is posted at the start of the next, and the last one by the
        // Post after the loop.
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
    // The shares are numbered by their position, and AddOnline gives the same number to the links
    // of their postings. Both loops must go on walking the shares in the same order, or a link
    // would point to another share.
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
        // Zero or less is stored as null. ReContabiliza finds the cost centre through this column,
        // and a null matches no history row, so such a share is posted again without a cost
        // centre.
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
    // The insert into the set fails when this employee's month was already zeroed in the batch,
    // and the second request does nothing. The set is emptied with each batch, which allows the
    // month to be zeroed again later.
    if (!FListaProvZerada.insert(ChaveZerada(prEmp, prCol, prRef)).second)
        return;
    DeleteProvisao(prEmp, prCol, prRef);
    if (FState < 2)
        Post();
    Append();
    SetCODEMP(prEmp);
    SetCODCOL(prCol);
    // A zeroed month has no acquisition period, so the first day of the month fills the date. The
    // kind marks the row as no real period, and the monthly read skips it on that account.
    SetINIPERAQUISPFER(PrimeiroDiaMes(prRef));
    SetORDEMCCPFER(0);
    SetPLANOCC(0);
    SetLINHAPFER(Ord(TTipoProvisaoFerias::tpFerZerado));
    // Pointers to the setters let one loop put zero in each numeric column listed. A new amount
    // column has to be added here and in the text built by GetPostProvisaoZerada.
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

// Gives the insert of a zeroed month as text, for the employee and month of the current row, or an
// empty text when that month was already zeroed. It shares the set with PostProvisaoZerada, so
// whichever comes first blocks the other. It queues no deletion of the month's rows.
std::string TProvisaoFeriasMGR::GetPostProvisaoZerada() {
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetREFPFER();
    if (!FListaProvZerada.insert(ChaveZerada(emp, col, ref)).second)
        return "";
    const std::string mes = S(ref);
    std::string zeros;
    // These 17 zeros cover the columns from BDSDPFER to BDBASEPISPFER. BDPRPFER before them and
    // BDFALTASPFER after the month have their own zeros, so the count must change with the column
    // list.
    for (int i = 0; i < 17; ++i)
        zeros += "0, ";
    // The date is cut out of the six-digit month: 202403 gives '2024-03-01'. The kind 15 is the
    // ordinal of tpFerZerado.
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
    // The structure is built once; later calls only empty its rows.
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
    // ReContabiliza gives the columns of its query these same names (the third as BDABONO, for
    // instance), so that one wrapper reads the amounts from either source. A renamed field must be
    // renamed in both places.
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
    // Each period opens a batch of its own, so that the balance test made after this method judges
    // that period alone.
    FContabilizacao->CriaLoteVerificacao();
    CriaEstruturaContabilizacao();
    TControlaClientContabiliza obj(nullptr, FClientContabilizao.get());
    FConfiguracao.SelectPlanoConfigEmp(d.FEmpresa, 2, d.FReferencia, FRecarregaContabilizacao, 1, 0, false);
    SetExibeInfColLan(d.FEmpresa, d.FReferencia);
    int sucessora = -1; // read once, at the first share posted
    for (int i = 0; i < d.CountRateio(); ++i) {
        const TLinhaProvisaoFerias &r = *d.ItemsRateio(i);
        const int tipo = Ord(r.TipoProvisaoFerias());
        // The data set holds one share at a time: it is emptied, filled and posted before the
        // next.
        FClientContabilizao->EsvaziaLinhas();
        if (!PostagemDaLinha(tipo))
            continue;
        if (sucessora < 0) {
            // The company found is kept for later periods and employees with the same company,
            // month and cost centre. The employee is not in the key, so the answer of CodEmpSuc
            // must not depend on him.
            const auto chave = std::make_tuple(d.FEmpresa, d.FReferencia, d.FPlanoCC, d.FCodTPCC);
            auto lida = FEmpresasSucessoras.find(chave);
            if (lida == FEmpresasSucessoras.end())
                lida = FEmpresasSucessoras.emplace(chave, d.CodEmpSuc()).first;
            sucessora = lida->second;
        }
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

// Turns one share into up to eight postings, dated the last day of its month, for both the
// calculation and the re-posting. A share of kind 9 with 100.00 of vacation pay in March 2024
// posts -100.00 under PROVFERTRAN on 31 March. A posting that fails does not stop the others, so
// one pass can report several missing accounts.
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
    // A zero amount needs no account: it posts nothing and cannot make the period fail.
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
    // Nine values for ten placeholders, in the order of the columns. The last one, BDCHAVE, is the
    // key of the posting, which does not exist yet and has to be added when the posting is made.
    l.ParamsVinculo = {Variant(l.CodEmp),       Variant(l.CodCol),   Variant(l.Tipo),
                       Variant(o.GetPerAqui()), Variant(l.Ref),      Variant(o.GetOrdem()),
                       Variant(l.PlanoCC),      Variant(o.GetInd()), Variant(o.GetCodEmpSuc())};
    l.TipoComplemento = 56;
    l.TipoAgrupamento = 5;
    l.ExibeInfColLan = FExibeInfColLan;
    // The flag is only ever cleared here, so one refused amount is enough to keep the whole period
    // from being stored, whatever the later ones give.
    if (!LancaValorProvisao(*FContabilizacao, FConfiguracao, FDAOIncorporadora, FInconsistencias, l))
        FPodeGravar = false;
}

void TProvisaoFeriasMGR::SetExibeInfColLan(int prEmpresa, int prRef) {
    // Only the last company and month are remembered, which suits runs that stay on one pair;
    // alternating pairs are read again each time.
    if (prEmpresa == FEmpAuxExibeInfColLan && prRef == FRefAuxExibeInfColLan)
        return;
    FExibeInfColLan = LeExibeInfColLan(prEmpresa, prRef);
    // The pair is noted after the read, so a read that throws does not leave the old answer marked
    // as valid for the new pair.
    FEmpAuxExibeInfColLan = prEmpresa;
    FRefAuxExibeInfColLan = prRef;
}

void TProvisaoFeriasMGR::CommitProvisao() {
    const std::string erro =
        GravaLoteProvisao(FListaExclusao, *this, *FDaoGravaDet, FContabilizacao,
                          "ContabProvisaoFerias_" + S(FAnoMesAtual) + "_.sql", "ApagaContabProvisaoFerias.sql");
    // The cleaning and the new preparation run whether or not the write succeeded, and before the
    // throw, so that the manager is ready for the next batch even when the caller catches the
    // error.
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

// The first two arguments are complete SQL conditions, not codes, and are joined to the statement
// as they come. An empty one sets no limit: with both empty, the month is deleted for all
// companies and employees. The deletion waits in the list for CommitProvisao.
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
    // Runs at once, unlike the deletions above, and is therefore not undone by RollbackProvisao
    // clearing the list.
    CommandText("delete from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER = ?",
                {Variant(prEmp), Variant(prCol), Variant(prRef)}, TExecuteAs::eaExecute);
}

// --- re-posting ----------------------------------------------------------------------------------

std::vector<std::string> TProvisaoFeriasMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                           TDateTime prDataFinal, int, int prEmpresa,
                                                                           TInconsistencias_JOV *) {
    // Without an end date the range is open and takes in every month from the first on. January to
    // March 2024 gives "between 202401 and 202403".
    const std::string periodo = prDataFinal.IsNull() ? " and bdrefpfer >= " + S(prDataInicial.Referencia())
                                                     : " and bdrefpfer between " + S(prDataInicial.Referencia()) +
                                                           " and " + S(prDataFinal.Referencia());
    // The statements are only returned here; running them, in this order, is left to the caller.
    return {" delete from TOL_QRHF_EMP_TPROVFER_DET where bdcodemp = " + S(prEmpresa) + periodo,
            " delete from TOL_QRHF_EMP_TPROVFER where bdcodemp = " + S(prEmpresa) + periodo};
}

// Completes the split rows, reads them back and posts them one by one with the configuration of
// their month. The postings stay in FContabilizacao, as nothing here writes them. The result
// counts the rows read, including those of kinds that post nothing; -1 means the split rows could
// not be completed and nothing was posted.
int TProvisaoFeriasMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int, int prEmpresa,
                                      TInconsistencias_JOV *prInconsistencia) {
    // LancaValor reports refused postings to this list, so it must be set before the first row is
    // posted.
    FInconsistencias = prInconsistencia;
    if (FStatusRecontabilizacao)
        FStatusRecontabilizacao->SetPosicaoPrincipal(0);
    const std::string inicio = S(prDataInicial.Referencia());
    const bool comFim = !prDataFinal.IsNull();
    const std::string fimPf = comFim ? " and pf.bdrefpfer <= " + S(prDataFinal.Referencia()) : "";
    const std::string fimDet = comFim ? " and det.bdrefpfer <= " + S(prDataFinal.Referencia()) : "";
    // A stored line without split rows gets a single one, numbered 0, that carries its whole
    // amounts and no history. The "not exists" compares the full key of the line, so lines already
    // split are left alone and a second run adds nothing.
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
    // The outer joins keep shares without history or cost centre. The successor company is the
    // share's own, unless the company posts by partnership; then it is looked up by the
    // registration of the cost centre among those valid in the period. The last column is fixed at
    // 'FALSE' so that LancaValor does not skip the rows.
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
        // The count is needed only for the progress display and runs on a borrowed query, apart
        // from the data set that will hold the rows.
        TSQLMGR::Emprestimo c;
        c->CommandText("select count(*) bdconta from (" + sql + ")");
        FStatusRecontabilizacao->SetMaximoPrincipal(c->FN("BDCONTA").AsInteger());
    }
    CommandText(sql);
    if (!FContabilizacao)
        FContabilizacao = Criar_Contabilizacao(200);
    // The manager itself is the data set here: the wrapper reads the current row of the query just
    // opened, in the place of the in-memory structure used by AddOnline.
    TControlaClientContabiliza obj(nullptr, this);
    int postados = 0;
    for (First(); !Eof(); Next()) {
        if (FStatusRecontabilizacao)
            FStatusRecontabilizacao->AvancaPrincipal();
        // The configuration of the row's company and month (read once per pair).
        FConfiguracao.SelectPlanoConfigEmp(obj.GetCodEmp(), 2, obj.GetREF(), FRecarregaContabilizacao, 1, 0, false);
        SetExibeInfColLan(obj.GetCodEmp(), obj.GetREF());
        // Every row has its own batch, taken over as soon as it is posted.
        FContabilizacao->CriaLoteVerificacao();
        ContabilizaClient(obj);
        FContabilizacao->ContabilizaLoteVerificacao();
        // The handler receives the manager placed on the row just posted. The loop goes on from
        // that position, so the handler must not move it or open another query on it.
        if (FonExecuteContabilizacaoManual)
            FonExecuteContabilizacaoManual(this);
        ++postados;
    }
    return postados;
}

} // namespace folha
