/*
 * Turns an employee's calculated 13th-salary provision into table rows and accounting postings,
 * and can post stored months again. PostProvisao first books the apportioned lines through
 * AddOnline and LancaValor, and keeps the rows only if nothing cleared FPodeGravar and the batch's
 * debits equal its credits. Rows, details, queued deletions and postings pile up in memory between
 * PrepareGravacao and CommitProvisao, which hands them over together. ReContabiliza takes the
 * other way in: it reads the stored details and feeds them to the same ContabilizaObjAtu.
 */
#include "payroll/vacation/uProvisao13DBMGR.h"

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

#include <array>

namespace folha {

namespace {

std::string S(int v) { return std::to_string(v); }

// The fields are the line kind, the suffix of the posting key, the sign and the text added to the
// description. The payment adjustments 10, 11 and 12 carry -1, so a positive stored amount is
// posted as a negative one. A kind that is not listed, such as the all-zero line, is stored but
// never posted.
constexpr TPostagemLinhaProvisao PostagensLinha[] = {
    {6, "", 1, "1/12 avos"},
    {7, "", 1, "Acerto"},
    {8, "TRAN", 1, "Acerto transferência"},
    {9, "TRANEMP", 1, "Acerto tranferência empresas"},
    {10, "", -1, "Acerto pagamento"},
    {11, "TRAN", -1, "Acerto pagamento tranferência"},
    {12, "TRANEMP", -1, "Acerto pagamento tranferência empresas"},
    {19, "TRIB", 1, "Acerto tributação"},
};

// Answers the kind's entry in PostagensLinha, or null when the kind has no posting; callers use
// the null as the test for skipping a line.
const TPostagemLinhaProvisao *PostagemDaLinha(int prTipo) {
    for (const TPostagemLinhaProvisao &p : PostagensLinha)
        if (p.Tipo == prTipo)
            return &p;
    return nullptr;
}

} // namespace

// --- creation ------------------------------------------------------------------------------------

TProvisao13MGR::~TProvisao13MGR() = default;

// FDAOIncorporadora is filled here, after Criar, because Inicializa sets it to null. LancaValor
// passes it on with each posting.
TProvisao13MGR *TProvisao13MGR::CreateMgr(TComponent *prOwner, bool prCad) {
    TProvisao13MGR *m = Criar(prOwner, Modulos.Modulo(prCad));
    m->FRecarregaContabilizacao = false;
    m->FDAOIncorporadora = TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(m, false, false);
    return m;
}

// Variant bound to the query module and to its own table name, tbProvisao13Soma. It does not
// create FDAOIncorporadora.
TProvisao13MGR *TProvisao13MGR::CreateMgrSoma(TComponent *prOwner) {
    TProvisao13MGR *m = Criar(prOwner, Modulos.Consulta, TPostType::tpTable, "tbProvisao13Soma");
    m->FRecarregaContabilizacao = false;
    return m;
}

// Puts the manager in its empty state: no accounting structure, no queued deletions and no
// inconsistency list. FPodeGravar starts false, so GravaProvisaoContabilizada stores nothing until
// PostProvisao has set it.
bool TProvisao13MGR::Inicializa() {
    TDAOFactory::Inicializa();
    FDAOIncorporadora = nullptr;
    FClientContabilizacao.reset();
    FDAOGravaDet = TQRHF_EMP_TPROVISAO13_DETMGR::CreateMgr(this, true);
    FListaExclusao.Clear();
    FInconsistencias = nullptr;
    FListaProvZerada.clear();
    FPodeGravar = false;
    FFiltroMudaAlocacao.clear();
    return true;
}

// --- storing -------------------------------------------------------------------------------------

void TProvisao13MGR::PrepareGravacao() {
    // Opens a new batch. The filter on a null company is there to bring the table's columns rather
    // than stored rows, so that the data set holds just what the batch appends. The deletions,
    // zeroed keys and postings of the previous batch are dropped with it; FContabilizacao may
    // still be null here, since AddOnline creates it at the first provision.
    CommandText("select * from QRHF_EMP_TPROVISAO13 where  BDCODEMP is null");
    FListaExclusao.Clear();
    FDAOGravaDet->CarregaEstruturaTabela("");
    FListaProvZerada.clear();
    if (FContabilizacao) {
        FContabilizacao->ClearContabilizacao();
        FContabilizacao->ClearContabilizacaoLote();
    }
}

// The order matters: FPodeGravar is raised first, AddOnline may lower it when a posting is
// refused, and GravaProvisaoContabilizada then reads it. AddOnline also creates the
// FContabilizacao that the last step uses without testing it.
void TProvisao13MGR::PostProvisao(TDadosProvisao13 &d) {
    FPodeGravar = true;
    AddOnline(d);
    GravaProvisaoContabilizada(d);
}

// Accepts or refuses the employee's provision as a whole. When accepted, the lines go to this data
// set, the apportioned lines to FDAOGravaDet, and the verification batch is merged into the
// postings. When refused, no row is appended and the batch is cleared, so rows and postings cannot
// disagree. Nothing reaches the database before CommitProvisao.
void TProvisao13MGR::GravaProvisaoContabilizada(TDadosProvisao13 &d) {
    if (FPodeGravar && FContabilizacao->Debito_Credito_Lote_OK(false)) {
        for (int i = 0; i < d.Count(); ++i) {
            const TLinhaProvisao13 &l = *d.Items(i);
            if (FState < 2)
                Post();
            Append();
            SetCODEMP(d.FEmpresa);
            SetCODCOL(d.FColaborador);
            SetREFP13(d.FReferencia);
            SetLINHAP13(Ord(l.TipoProvisao13()));
            SetPLANOCC(d.FPlanoCC);
            SetORDEMCCP13(d.FCodTPCC);
            // Zero means no cost centre. PLANOCC and ORDEMCCP13 keep the zero, while CODCENTRO and
            // CODTPCC are left unset in the new row.
            if (d.FPlanoCC != 0)
                SetCODCENTRO(d.FPlanoCC);
            if (d.FCodTPCC != 0)
                SetCODTPCC(d.FCodTPCC);
            // The bases belong to the employee's month and not to the line, so each line repeats
            // them; adding them up over the lines would count them several times.
            SetSALBASEP13(d.FSalBase.ToDouble());
            SetADICIONAISP13(d.FAdicionaisInt.ToDouble());
            SetMEDIASP13(d.FMedias.ToDouble());
            SetOUTRASBASESP13(d.FOutrasBases.ToDouble());
            SetVLR13SALP13(l.FDTSalario.ToDouble());
            SetFGTSP13(l.FFGTS.ToDouble());
            SetINSSP13(l.FINSS.ToDouble());
            SetTERCFPASP13(l.FTERC_FPAS.ToDouble());
            SetCNAERATP13(l.FCNAE_RAT.ToDouble());
            SetRATAPOP13(l.FRATAPO.ToDouble());
            SetPISP13(l.FPIS.ToDouble());
            SetTOTP13(l.Total().ToDouble());
            SetBASEFGTSP13(d.FBaseFGTS.ToDouble());
            SetBASEINSSP13(d.FBaseINSS.ToDouble());
            SetBASEPISP13(d.FBasePIS.ToDouble());
            SetPROPP13(d.FProporc);
            FN("BDOBSERVACAO").SetValue(d.FObservacao.empty() ? Variant() : Variant(d.FObservacao));
            SetRESCISAOP13(d.FDemitido ? "TRUE" : "FALSE");
            SetPORTOMADORP13(d.FPorTomador ? "TRUE" : "FALSE");
        }
        Post();
        TQRHF_EMP_TPROVISAO13_DETMGR &det = *FDAOGravaDet;
        for (int i = 0; i < d.CountRateio(); ++i) {
            const TLinhaProvisao13 &r = *d.ItemsRateio(i);
            if (det.FState < 2)
                det.Post();
            det.Append();
            det.SetCODEMP(d.FEmpresa);
            det.SetCODCOL(d.FColaborador);
            det.SetREFP13(d.FReferencia);
            det.SetLINHAP13(Ord(r.TipoProvisao13()));
            det.SetPLANOCC(d.FPlanoCC);
            det.SetORDEMCCP13(d.FCodTPCC);
            // The position among the apportioned lines identifies the detail. AddOnline gives the
            // same index to SetInd, which goes into the link between posting and detail, so both
            // loops must number the lines alike.
            det.SetORDEM(i);
            // Zero or less is stored as null. ReContabiliza finds the cost centre by joining this
            // column to qrhf_emp_tprepfn, so a detail with null here is read back without one.
            det.FN("BDCODHIST").SetValue(r.FOrdemHistorico > 0 ? Variant(r.FOrdemHistorico) : Variant());
            det.Set13SAL(r.FDTSalario);
            det.SetFGTS(r.FFGTS);
            det.SetINSS(r.FINSS);
            det.SetFPAS(r.FTERC_FPAS);
            det.SetCNAE(r.FCNAE_RAT);
            det.SetRATAPO(r.FRATAPO);
            det.SetPIS(r.FPIS);
        }
        det.Post();
        FContabilizacao->ContabilizaLoteVerificacao();
        return;
    }
    // With FPodeGravar still true, the refusal can only come from the difference between debit and
    // credit. When LancaValor has lowered the flag, this message would give the wrong cause and is
    // not added.
    if (FPodeGravar && FInconsistencias)
        FInconsistencias->Add_Erro("Existe diferença entre débito e crédito nos valores contabilizados.");
    FContabilizacao->ClearContabilizacaoLote();
}

// Text key of FListaProvZerada. The dots keep the numbers apart: employee 23 of company 1 gives
// "1.23." and employee 3 of company 12 gives "12.3.", which would both start with "123" without
// them.
std::string TProvisao13MGR::ChaveZerada(int prEmp, int prCol, int prRef) {
    return S(prEmp) + "." + S(prCol) + "." + S(prRef);
}

// Appends one line of kind tp13Zerado with no cost centre and no amounts, which records that the
// employee's month exists with nothing provisioned. It neither deletes older rows nor checks for
// duplicates; PostProvisaoZerada does both before calling it.
void TProvisao13MGR::AppendZerada(int prEmp, int prCol, int prRef) {
    if (FState < 2)
        Post();
    Append();
    SetCODEMP(prEmp);
    SetCODCOL(prCol);
    SetORDEMCCP13(0);
    SetPLANOCC(0);
    SetLINHAP13(Ord(TTipoProvisao13::tp13Zerado));
    SetPROPP13(0);
    // These setters cover the fifteen REAL columns of TPROVISAO13_COLUNAS. A REAL column added
    // there has to be added here and to the insert text in GetPostProvisaoZerada, or it stays
    // unset in zeroed lines.
    for (auto set : {&TProvisao13MGR::SetSALBASEP13, &TProvisao13MGR::SetADICIONAISP13, &TProvisao13MGR::SetMEDIASP13,
                     &TProvisao13MGR::SetOUTRASBASESP13, &TProvisao13MGR::SetVLR13SALP13, &TProvisao13MGR::SetFGTSP13,
                     &TProvisao13MGR::SetINSSP13, &TProvisao13MGR::SetTERCFPASP13, &TProvisao13MGR::SetCNAERATP13,
                     &TProvisao13MGR::SetRATAPOP13, &TProvisao13MGR::SetPISP13, &TProvisao13MGR::SetTOTP13,
                     &TProvisao13MGR::SetBASEFGTSP13, &TProvisao13MGR::SetBASEINSSP13, &TProvisao13MGR::SetBASEPISP13})
        (this->*set)(0.0);
    SetREFP13(prRef);
    SetRESCISAOP13("FALSE");
    SetPORTOMADORP13("FALSE");
    Post();
}

// The insert into the set is also the test for duplicates: a second call for the same company,
// employee and month in the batch returns at once. The first call queues the deletion of the
// month's stored rows and then appends the zeroed line that replaces them.
void TProvisao13MGR::PostProvisaoZerada(int prEmp, int prCol, int prRef) {
    if (!FListaProvZerada.insert(ChaveZerada(prEmp, prCol, prRef)).second)
        return;
    DeleteProvisao(prEmp, prCol, prRef);
    AppendZerada(prEmp, prCol, prRef);
}

// Builds the zeroed line of the current row's employee and month as an SQL text, without running
// it and without queuing a deletion. It shares FListaProvZerada with PostProvisaoZerada, so a key
// already handled by either of them gives an empty text. The kind is written as the literal 20.
std::string TProvisao13MGR::GetPostProvisaoZerada() {
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetREFP13();
    if (!FListaProvZerada.insert(ChaveZerada(emp, col, ref)).second)
        return "";
    return "insert into " + std::string("QRHF_EMP_TPROVISAO13") +
           " (BDCODEMP, BDCODCOL, BDORDEMCCP13, BDPLANOCC, BDLINHAP13, BDPROPP13, " +
           "BDSALBASEP13, BDADICIONAISP13, BDMEDIASP13, BDOUTRASBASESP13, BDVLR13SALP13, " +
           "BDFGTSP13, BDINSSP13, BDTERCFPASP13, BDCNAERATP13, BDRATAPOP13, BDPISP13, " +
           "BDTOTP13, BDBASEFGTSP13, BDBASEINSSP13, BDBASEPISP13, BDREFP13, BDRESCISAOP13, " + "BDPORTOMADORP13) " +
           " values (" + S(emp) + "," + S(col) + ", 0, 0, " + "20" + ", 0, " + "0, 0, 0, 0, 0, " +
           "0, 0, 0, 0, 0, 0, " + "0, 0, 0, 0, " + S(ref) + ", 'FALSE', " + "'FALSE');";
}

// Builds the in-memory rows that TControlaClientContabiliza13 works on. The columns are defined
// once; later calls just empty the lines. Their names match the aliases of the query in
// ReContabiliza, which is why ContabilizaObjAtu can serve both sources. A column renamed here must
// be renamed there too.
void TProvisao13MGR::CriaEstruturaContabilizacao() {
    if (FClientContabilizacao) {
        FClientContabilizacao->EsvaziaLinhas();
        return;
    }
    FClientContabilizacao.reset(TSQLMGR::CreateMgr(nullptr));
    TDAOFactory &c = *FClientContabilizacao;
    c.AddFieldDef("BDCODEMP", VarType::Integer);
    c.AddFieldDef("BDCODCOL", VarType::Integer);
    c.AddFieldDef("BDNOMECOL", VarType::Text, 300);
    c.AddFieldDef("BDORDEM", VarType::Integer);
    c.AddFieldDef("BDREF", VarType::Integer);
    c.AddFieldDef("BDORDEMCC", VarType::Integer);
    c.AddFieldDef("BDTIPO", VarType::Integer);
    for (const char *valor : {"BDDT", "BDFGTS", "BDINSS", "BDTERC", "BDRAT", "BDRATAPO", "BDPIS"})
        c.AddFieldDef(valor, VarType::Money);
    c.AddFieldDef("BDPLANOCC", VarType::Integer);
    c.AddFieldDef("BDCODCC", VarType::Integer);
    c.AddFieldDef("BDCLASSCC", VarType::Text, 300);
    c.AddFieldDef("BDCODEMPSUC", VarType::Integer);
}

// Books the apportioned lines of one employee into a new verification batch, which
// GravaProvisaoContabilizada later accepts or clears. The company's configuration and the
// FExibeInfColLan setting are loaded before the loop because LancaValor uses both.
void TProvisao13MGR::AddOnline(TDadosProvisao13 &d) {
    if (!FContabilizacao)
        FContabilizacao = Criar_Contabilizacao(200);
    FContabilizacao->CriaLoteVerificacao();
    CriaEstruturaContabilizacao();
    TControlaClientContabiliza13 obj(nullptr, FClientContabilizacao.get());
    FConfiguracao.SelectPlanoConfigEmp(d.FEmpresa, 2, d.FReferencia, FRecarregaContabilizacao, 1, 0, false);
    SetExibeInfColLan(d.FEmpresa, d.FReferencia);
    for (int i = 0; i < d.CountRateio(); ++i) {
        const TLinhaProvisao13 &r = *d.ItemsRateio(i);
        const int tipo = Ord(r.TipoProvisao13());
        if (!PostagemDaLinha(tipo))
            continue;
        // The structure holds one line at a time: it is emptied, filled and posted, and
        // ContabilizaObjAtu reads it straight away.
        FClientContabilizacao->EsvaziaLinhas();
        obj.Insert();
        obj.setCodEmp(d.FEmpresa);
        obj.setCODCOL(d.FColaborador);
        obj.setNomeCol(d.FNomeCol);
        obj.setREF(d.FReferencia);
        obj.setTIPO(tipo);
        obj.SetOrdem(d.FCodTPCC);
        obj.SetInd(i);
        obj.setDT(r.FDTSalario);
        obj.setFGTS(r.FFGTS);
        obj.setINSS(r.FINSS);
        obj.setTERC(r.FTERC_FPAS);
        obj.setRAT(r.FCNAE_RAT);
        obj.setRATAPO(r.FRATAPO);
        obj.setPIS(r.FPIS);
        obj.SetPlanoCC(d.FPlanoCC);
        obj.SetCodCC(r.FCodCC);
        obj.SetClassCC(r.FClassificacaoCC);
        obj.SetCodEmpSuc(GetCodEmpSuc(d.FEmpresa, d.FReferencia, d.FPlanoCC, r.FCodCC));
        obj.Post();
        ContabilizaObjAtu(obj);
    }
}

// Splits the current line into up to seven postings, the 13th salary and its six charges, dated
// the last day of the month. Kind 11 with a salary of 100.00 and FGTS of 8.00 gives -100.00 under
// "PROV13TRAN" and -8.00 under "PROV13FGTSTRAN"; the charges at zero give nothing.
void TProvisao13MGR::ContabilizaObjAtu(TControlaClientContabiliza13 &o) {
    const TPostagemLinhaProvisao *p = PostagemDaLinha(o.GetTIPO());
    if (!p)
        return;
    const TDateTime data = UltimoDiaMes(o.GetREF());
    const std::string suf = p->Sufixo;
    const int64_t sinal = p->Sinal;
    LancaValor(o, "PROV13" + suf, "13º salário", p->Complemento, o.GetDT() * sinal, data);
    LancaValor(o, "PROV13FGTS" + suf, "FGTS 13º salário", p->Complemento, o.GetFGTS() * sinal, data);
    LancaValor(o, "PROV13INSS" + suf, "INSS 13º salário", p->Complemento, o.GetINSS() * sinal, data);
    LancaValor(o, "PROV13TERC" + suf, "TERC 13º salário", p->Complemento, o.GetTERC() * sinal, data);
    LancaValor(o, "PROV13RAT" + suf, "RAT 13º salário", p->Complemento, o.GetRAT() * sinal, data);
    LancaValor(o, "PROV13RATAPO" + suf, "RAT aposentadoria 13º salário", p->Complemento, o.GetRATAPO() * sinal,
               data);
    LancaValor(o, "PROV13PIS" + suf, "PIS 13º salário", p->Complemento, o.GetPIS() * sinal, data);
}

void TProvisao13MGR::LancaValor(TControlaClientContabiliza13 &o, const std::string &prChave,
                                const std::string &prDescricao, const std::string &prComplemento, Currency prValor,
                                TDateTime prData) {
    // A zero amount leaves before the posting is attempted, so it can neither create an entry nor
    // make the provision be refused.
    if (prValor.IsZero())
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
    // Insert that ties the accounting entry to the detail it came from, by company, employee,
    // kind, month, cost centre and order.
    l.SqlVinculo = "insert into TOL_QRHF_EMP_TPROV13_DET (BDCODEMP, BDCODCOL, BDLINHAP13, BDREFP13, BDORDEMCCP13, "
                   "BDPLANOCC, BDORDEM, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The values follow the column order of SqlVinculo, from BDCODEMP to BDCODEMPSUC; changing one
    // list means changing the other. Kind comes before month here.
    l.ParamsVinculo = {Variant(l.CodEmp),     Variant(l.CodCol),  Variant(l.Tipo),     Variant(l.Ref),
                       Variant(o.GetOrdem()), Variant(l.PlanoCC), Variant(o.GetInd()), Variant(o.GetCodEmpSuc())};
    l.TipoComplemento = 57;
    l.TipoAgrupamento = 4;
    l.ExibeInfColLan = FExibeInfColLan;
    // One refused amount is enough to keep the employee's whole provision from being stored. The
    // flag is not raised again by later amounts that succeed, only by the next PostProvisao.
    if (!LancaValorProvisao(*FContabilizacao, FConfiguracao, FDAOIncorporadora, FInconsistencias, l))
        FPodeGravar = false;
}

// Remembers each answer by company, month, plan and cost centre, since LeCodEmpSuc may need
// several queries and the lines of a run repeat the same combinations. A change to the underlying
// tables is not seen for a combination already read.
int TProvisao13MGR::GetCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc) {
    const auto chave = std::make_tuple(prEmp, prRef, prPlanoCC, prCodTpcc);
    auto lida = FEmpresasSucessoras.find(chave);
    if (lida == FEmpresasSucessoras.end())
        lida = FEmpresasSucessoras.emplace(chave, LeCodEmpSuc(prEmp, prRef, prPlanoCC, prCodTpcc)).first;
    return lida->second;
}

// Finds the company to book under. It answers prEmp itself unless the company's latest record up
// to the month has BDCONTABILIZASCP on, the cost centre leads to a CNPJ, and TEMPRESAS_SCP has an
// entry for that CNPJ valid in the month. A failure at any of these steps falls through to prEmp.
int TProvisao13MGR::LeCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("select first 1 BDCONTABILIZASCP, BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = " + S(prEmp) +
                   " and BDREFEMP <= " + S(prRef) + " order by BDREFEMP DESC");
    if (q->IsEmpty() || !tabela::TextoParaBool(q->FN("BDCONTABILIZASCP").AsString()))
        return prEmp;
    int plano = prPlanoCC, centro = prCodTpcc;
    // Without a plan on the line, the company's own plan is used and the cost centre is taken as
    // given. The climb to a synthetic centre happens only when the line brings its plan.
    if (plano == 0)
        plano = q->FN("BDCODCENTROS").IsNull() ? 0 : q->FN("BDCODCENTROS").AsInteger();
    else {
        q->CommandText("select first 1 BDCTALON, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " + S(plano) +
                       " and BDCODTPCC = " + S(centro));
        if (!q->IsEmpty()) {
            // An analytic cost centre is booked under the nearest synthetic one above it.
            std::string classe = q->FN("BDCTALON").AsString();
            int tipo = q->FN("BDTIPO").IsNull() ? 0 : q->FN("BDTIPO").AsInteger();
            // Each turn cuts the last level of the classification: "1.02.003" is tried as "1.02"
            // and then as "1". A level that is missing or not synthetic is passed over. The
            // variable tipo does not change inside the loop, so the exits are a synthetic centre
            // found or no dot left; in the latter case the original centre is kept.
            while (!classe.empty() && tipo == 0) {
                const size_t ponto = classe.rfind('.');
                if (ponto == std::string::npos)
                    break;
                classe.erase(ponto);
                q->CommandText("select first 1 BDCODTPCC, BDTIPO from CENTROS_TPCC where BDCODCENTRO = " + S(plano) +
                               " and BDCTALON = " + QuotedStr(classe));
                if (q->IsEmpty())
                    continue;
                if (q->FN("BDTIPO").AsInteger() > 0 && q->FN("BDCODTPCC").AsInteger() > 0) {
                    centro = q->FN("BDCODTPCC").AsInteger();
                    break;
                }
            }
        }
    }
    if (plano != 0 && centro != 0) {
        q->CommandText("select first 1 BDCNPJTOM from QRH_BASE_TCUSTOM where BDCODCENTRO = " + S(plano) +
                       " and BDCODTPCC = " + S(centro));
        const std::string cnpj = q->IsEmpty() ? std::string() : q->FN("BDCNPJTOM").AsString();
        if (!cnpj.empty()) {
            q->CommandText("select * from TEMPRESAS_SCP where BDIDENTIFICACAOSCP = " + QuotedStr(cnpj) +
                           " and BDCODEMP = " + S(prEmp));
            for (q->First(); !q->Eof(); q->Next()) {
                const int ini = q->FN("BDDATAINICIAL").IsNull() ? 0 : q->FN("BDDATAINICIAL").AsDateTime().Referencia();
                const int fim = q->FN("BDDATAFINAL").IsNull() ? 0 : q->FN("BDDATAFINAL").AsDateTime().Referencia();
                // A null date was read as 0 and leaves that side open. An entry starting in March
                // with no end serves April but not February. Both end months are included, and the
                // first entry that fits wins.
                if ((ini == 0 || ini <= prRef) && (fim == 0 || fim >= prRef))
                    return q->FN("BDCODEMPSCP").AsInteger();
            }
        }
    }
    return prEmp;
}

// Keeps the setting of the last company and month, so that consecutive lines of the same pair do
// not read it again. Only one pair is remembered.
void TProvisao13MGR::SetExibeInfColLan(int prEmpresa, int prRef) {
    if (prEmpresa == FEmpAuxExibeInfColLan && prRef == FRefAuxExibeInfColLan)
        return;
    FExibeInfColLan = LeExibeInfColLan(prEmpresa, prRef);
    FEmpAuxExibeInfColLan = prEmpresa;
    FRefAuxExibeInfColLan = prRef;
}

void TProvisao13MGR::CommitProvisao() {
    // Deletions, lines, details and postings are handed over in one call. The error text is kept
    // aside while the batch is cleared and a new one prepared, so the manager is ready for use
    // again even when the exception below is thrown.
    const std::string erro = GravaLoteProvisao(FListaExclusao, *this, *FDAOGravaDet, FContabilizacao, "", "");
    RollbackProvisao();
    PrepareGravacao();
    // A batch not written is a failure of the run, as for every kind: the run tells its cause and, when
    // another program stored its employees meanwhile, keeps theirs or calculates them again.
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar a provisão de 13º salário: " + erro);
}

void TProvisao13MGR::RollbackProvisao() {
    // Throws away the batch's rows and deletions. The zeroed keys must go too, or a zeroed line
    // asked for again after the rollback would be taken for a duplicate and skipped. The postings
    // are not touched here; PrepareGravacao clears those.
    FListaExclusao.Clear();
    FDAOGravaDet->RollBack();
    FListaProvZerada.clear();
    if (FState < 2)
        RollBack();
}

// Queues a deletion by ready-made conditions, not by codes: "BDCODEMP = 5" with an empty prCol
// removes the whole month of company 5. With both texts empty the month is removed for every
// company. The statement waits in FListaExclusao, and a rollback drops it.
void TProvisao13MGR::DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    std::string sql = "delete from QRHF_EMP_TPROVISAO13 where BDREFP13 = " + S(prRef);
    if (!prEmp.empty())
        sql += " and " + prEmp;
    if (!prCol.empty())
        sql += " and " + prCol;
    FListaExclusao.Add(sql);
}

void TProvisao13MGR::DeleteProvisao(int prEmp, int prCol, int prRef) {
    // Bound: one prepared statement for every employee of the run.
    FListaExclusao.Add("delete from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ?",
                       {Variant(prEmp), Variant(prCol), Variant(prRef)});
}

// Unlike the two DeleteProvisao forms, this one executes at once instead of joining the batch, so
// RollbackProvisao does not take it back from any list.
void TProvisao13MGR::DeleteApuracao(int prEmp, int prCol, int prRef) {
    CommandText("delete from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ?",
                {Variant(prEmp), Variant(prCol), Variant(prRef)}, TExecuteAs::eaExecute);
}

// --- re-posting ----------------------------------------------------------------------------------

std::vector<std::string> TProvisao13MGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                       TDateTime prDataFinal, int, int prEmpresa,
                                                                       TInconsistencias_JOV *) {
    // With a null end date the period stays open and takes in all months from the first one on.
    const std::string periodo = prDataFinal.IsNull()
                                    ? " and bdrefp13 >= " + S(prDataInicial.Referencia())
                                    : " and bdrefp13 between " + S(prDataInicial.Referencia()) + " and " +
                                          S(prDataFinal.Referencia());
    // The rows of the detail link table are deleted before those of TOL_QRHF_EMP_TPROV13; the
    // caller has to run the statements in this order.
    return {" delete from TOL_QRHF_EMP_TPROV13_DET where bdcodemp = " + S(prEmpresa) + periodo,
            " delete from TOL_QRHF_EMP_TPROV13 where bdcodemp = " + S(prEmpresa) + periodo};
}

// Posts the stored provisions of a period again from their detail rows. It answers the number of
// detail rows gone through, including those whose kind has no posting, or -1 when the missing
// details could not be created.
int TProvisao13MGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int, int prEmpresa,
                                  TInconsistencias_JOV *prInconsistencia) {
    if (FStatusRecontabilizacao)
        FStatusRecontabilizacao->SetPosicaoPrincipal(0);
    FInconsistencias = prInconsistencia;
    const int inicio = prDataInicial.Referencia();
    const bool comFim = !prDataFinal.IsNull();
    const std::string fim = comFim ? S(prDataFinal.Referencia()) : "";
    const std::string filtroPf = !FFiltroMudaAlocacao.empty() ? FFiltroMudaAlocacao
                                                               : " where pf.bdcodemp = " + S(prEmpresa) +
                                                                     " and pf.bdrefp13 >= " + S(inicio) +
                                                                     (comFim ? " and pf.bdrefp13 <= " + fim : "");
    // The re-posting reads details only, so a provision line without one would be left out. Such
    // lines first get a detail with order 0, no history and the line's own amounts. The "not
    // exists" test keeps existing details from being doubled when the period is posted again.
    const std::string erro = Executa_Script(std::vector<std::string>{
        " insert into qrhf_emp_tprovisao13_det(BDCODEMP,BDCODCOL,bdlinhap13,bdordemccp13,BDPLANOCC,"
        "                               bdrefp13,BDORDEM,BDCODHIST,BD13SAL,BDFGTS,BDINSS,BDFPAS,BDCNAE,BDRATAPO,BDPIS) "
        " select pf.BDCODEMP,pf.BDCODCOL,pf.bdlinhap13,pf.bdordemccp13, pf.BDPLANOCC,pf.bdrefp13, 0 BDORDEM, null "
        "BDCODHIST       ,pf.bdvlr13salp13,pf.bdfgtsp13,pf.bdinssp13,pf.bdtercfpasp13,pf.bdcnaeratp13,pf.bdratapop13,"
        "pf.bdpisp13       from qrhf_emp_tprovisao13 pf " +
        filtroPf + " and " + " not exists( " + " select * from qrhf_emp_tprovisao13_det det " +
        " where det.BDCODEMP = pf.BDCODEMP and " + "       det.BDCODCOL = pf.BDCODCOL and " +
        "       det.bdlinhap13 = pf.bdlinhap13 and " + "       det.bdordemccp13 = pf.bdordemccp13 and " +
        "       det.BDPLANOCC = pf.BDPLANOCC and " + "       det.bdrefp13 = pf.bdrefp13) "});
    if (!erro.empty()) {
        if (prInconsistencia)
            prInconsistencia->Add_Erro(
                "Não foi possivel criar dados para contabilização da provisão de 13º salário. Erro:" + erro);
        return -1;
    }
    const std::string filtroP = !FFiltroMudaAlocacao.empty() ? FFiltroMudaAlocacao
                                                              : " where p.bdcodemp = " + S(prEmpresa) +
                                                                    " and p.bdrefp13 >= " + S(inicio) +
                                                                    (comFim ? " and p.bdrefp13 <= " + fim : "");
    const std::string dataIni = SqlDate(prDataInicial), dataFim = SqlDate(comFim ? prDataFinal : prDataInicial);
    const std::string sql =
        "select p.bdcodemp, p.bdcodcol, colcad.bdnomcol BDNOMECOL, p.bdordem, p.bdrefp13 bdref, p.bdordemccp13 "
        "bdordemcc, p.bdlinhap13 bdtipo, p.bd13sal bddt,  p.bdfgts, p.bdinss, p.bdfpas BDTERC, p.bdcnae bdrat, "
        "p.bdratapo, p.bdpis, p.bdplanocc, cc.bdcodtpcc bdcodcc, cc.bdctalon bdclasscc, "
        " case    when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then    (    select first 1 "
        "coalesce(BDCODEMPSCP, p.BDCODEMP) from TEMPRESAS_SCP    where BDIDENTIFICACAOSCP = (select BDCNPJTOM  from "
        "QRH_BASE_TCUSTOM where BDCODCENTRO = p.bdplanocc and BDCODTPCC = cc.bdcodtpcc) AND          BDDATAINICIAL <= " +
        dataFim + " AND (BDDATAFINAL >= " + dataIni + " or (BDDATAFINAL is null)) " + "   ) " +
        " else p.BDCODEMP end BDCODEMPSUC " + " from QRHF_EMP_TPROVISAO13_DET p " +
        " left outer join vw_qrh_emp_tcolcon_cad colcad on (p.bdcodemp = colcad.bdcodemp and p.bdcodcol = "
        "colcad.bdcodcol) " +
        " left outer join qrhf_emp_tprepfn his on (p.bdcodemp = his.bdcodemp and p.bdcodcol = his.bdcodcol and "
        "p.bdcodhist = his.bdordem) " +
        " left outer join centros_tpcc cc on (his.bdcodcentro = cc.bdcodcentro and his.bdcodtpcc = cc.bdcodtpcc) " +
        " left outer join VW_TEMPRESAS_REF EMPREF on (EMPREF.BDCODEMP = p.BDCODEMP) " + filtroP;
    if (FStatusRecontabilizacao) {
        TSQLMGR::Emprestimo c;
        // Counts the rows of the very same query, to give the progress display its maximum. A
        // separate borrowed query is used, and only when there is a display to feed.
        c->CommandText("select count(*) bdconta from (" + sql + ")");
        FStatusRecontabilizacao->SetMaximoPrincipal(c->FN("BDCONTA").AsInteger());
    }
    // The manager's own data set receives the rows to post, and obj reads them through the column
    // aliases. PrepareGravacao has to load the table's structure again before new provisions are
    // posted with this manager.
    CommandText(sql);
    if (!FContabilizacao)
        FContabilizacao = Criar_Contabilizacao(200);
    TControlaClientContabiliza13 obj(nullptr, this);
    int postados = 0;
    // Each detail row has its own verification batch, opened, filled and merged within the turn.
    // Configuration and display setting are selected per row because a period may span several
    // months.
    for (First(); !Eof(); Next()) {
        if (FStatusRecontabilizacao)
            FStatusRecontabilizacao->AvancaPrincipal();
        // The configuration of the row's company and month (read once per pair).
        FConfiguracao.SelectPlanoConfigEmp(obj.GetCodEmp(), 2, obj.GetREF(), FRecarregaContabilizacao, 1, 0, false);
        SetExibeInfColLan(obj.GetCodEmp(), obj.GetREF());
        FContabilizacao->CriaLoteVerificacao();
        ContabilizaObjAtu(obj);
        FContabilizacao->ContabilizaLoteVerificacao();
        if (FonExecuteContabilizacaoManual)
            FonExecuteContabilizacaoManual(this);
        ++postados;
    }
    return postados;
}

} // namespace folha
