/*
 * Lookup behaviour of the payroll code and reference edits, driven by the payroll kind each one
 * holds. The kind picks its screens from one static table, and Search first runs the inherited
 * check, then looks the typed value up in that kind's own database table, filling panels and
 * marking the edit inconsistent when no row answers. Many checks are narrowed by other edits:
 * EditMaster, EditsMaster or the reference edit in FDataMaster. The type-ahead list lives only
 * between DoEnter and DoExit, and KeyDown feeds typed characters to it meanwhile.
 */
#include "screens/controls/uEdit_Search_Folha.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHTypes.h"

#include <array>
#include <map>

namespace folha {

namespace {

using enum TTypeCodeFolha;
// The numeric keypad codes run without a gap from 96 to 111, which KeyDown relies on when it turns
// a code into a digit or an index.
constexpr int VK_F1 = 112, VK_F9 = 120, VK_F12 = 123, VK_PRIOR = 33, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
              VK_NUMPAD0 = 96, VK_NUMPAD9 = 105, VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108, VK_SUBTRACT = 109,
              VK_DECIMAL = 110, VK_DIVIDE = 111;

//! An integer code as the value the edit holds, Null otherwise.
Variant Inteiro(const std::string &prTexto) {
    // Blank text or text that is no integer ends as Null, so callers test IsNull instead of
    // catching a conversion error.
    int64_t n = 0;
    return TextToInt64(Trim(prTexto), n) ? Variant(n) : Variant();
}
TQueryResult Consulta(const std::string &prSql, const std::vector<Variant> &prParams = {}) {
    return ConexaoAtual()->Query(prSql, prParams);
}
// A Null reference gives an empty text, so panel captions can be joined without testing the column
// first.
std::string Referencia(const Variant &v) { return v.IsNull() ? "" : TDateTime_JOV::GetRefComBarras(int(v.AsInt64())); }

} // namespace

// Returns a reference into a static table that is built on first use and lives to the end of the
// program, so callers may keep it. A kind without an entry gets the all-empty record, so no caller
// has to test for a missing one.
const TTelasTipoCodigoFolha &TelasTipoCodigoFolha(TTypeCodeFolha prTipo) {
    // Unused screens are written as empty strings and not as null pointers. Callers test the first
    // character directly (as in *t.Consulta) or build a std::string from the field, and both need
    // a valid pointer.
    static const std::map<TTypeCodeFolha, TTelasTipoCodigoFolha> t{
        {tcTabSalFam, {"", "TfrConsultaTabSalFamFaixas", "", "TfrConsultaTabSalFam", "BDREFSF"}},
        {tcTabSalMin, {"", "", "", "TfrConsultaTabSalMin", "BDREFSM"}},
        {tcTabContrSind, {"TfrCadTabContrSind", "TfrConsultaTabContrSind", "BDCODCONTRSIND", "", ""}},
        {tcTabINSSDados,
         {"TfrCadTabInssDados", "TfrConsultaTabINSSDados", "BDCODINSS", "TfrConsultaTabInssDados", "BDREFINSS"}},
        {tcTabIRDados, {"TfrCadTabIrrfDados", "TfrConsultaTabIRDados", "BDCODDIR", "TfrConsultaTabIrDados", "BDREFIR"}},
        {tcTabContrSindFaixas, {"", "", "", "TfrConsultaTabContrSindFaixas", "BDREFCONTRSIND"}},
        {tcTabINSSFaixas,
         {"TfrCadTabInss", "TfrConsultaTabINSSFaixas", "BDORDEM", "TfrConsultaTabINSSFaixas", "BDORDEM"}},
        {tcTabIRFaixas,
         {"TfrCadTabIrFaixas", "TfrConsultaTabIRFaixas", "BDORDEMIR", "TfrConsultaTabIRFaixas", "BDORDEMIR"}},
        {tcLancamentoNFCont, {"", "TfrConsultaLancamentoNFCont", "BDCHAVE", "", ""}},
        {tcLancamentoNotasFiscais, {"", "TfrConsultaLancamentoNotasFiscais", "BDCHAVE", "", ""}},
        {tcLancamentoNFCoop, {"", "TfrConsultaLancamentoNFCoop", "BDCHAVE", "", ""}},
        {tcLancamentoNFProdRural, {"", "TfrConsultaLancamentoNFProdRural", "BDCHAVE", "", ""}},
        {tcVerbasSimAutonomo, {"TfrLancamentoVerbasSimAutonomos", "TfrConsultaVerbasSimAutonomo", "", "", ""}},
        {tcVerbasNaoAutonomo, {"TfrLancamentoVerbasNaoAutonomos", "TfrConsultaVerbasNaoAutonomo", "", "", ""}},
        {tcCCTomadorReferencia, {"TfrLancamentoHistoricoColaborador", "TfrConsultaCCTomadorReferencia", "", "", ""}},
        {tcCompGPS, {"", "TfrConsultaCompensacaoGPSDet", "", "", ""}},
        {tcRateioVerbas, {"", "TfrConsultaLancamentoRateio", "", "", ""}},
        {tcGrupoReciboRescisaoMTE, {"", "TfrConsultaGrupoRescisaoMTE", "", "", ""}},
        {tcDataMultVinc, {"", "", "", "TfrConsultaMultiplosVinculos", "BDREFCOL"}},
        {tcDataMultVincTerc, {"", "", "", "TfrConsultaMultiplosVinculosTerc", "BDREFTERC"}},
        {tcFichaIR, {"TfrCadFichaIR", "TfrConsultaFichaIR", "", "", ""}},
        {tcAdSalFixo, {"", "", "", "TfrConsultaLancamentoAdSalFixo", "BDREFADSAL"}},
        {tcArquivosExportadosSefip, {"", "TfrConsultaArquivosExportadadosSefip", "", "", ""}},
        {tcBancoHoras, {"", "", "", "TfrConsultaLancamentosBancoHoras", "BDREFERENCIA"}},
        {tcModImpCPConv, {"TfrCadModImpCartaoPontoConvenio", "TfrConsModImpCartaoPontoConvenio", "BDCODFICP", "", ""}},
        {tcRubricaeSocialDomestica, {"", "TfrConsRubricaseSocialDomestica", "", "", ""}},
        {tcCodigoMultVinc, {"TfrLancamentoMultiplosVinculos", "TfrConsultaMultiplosVinculos", "BDCODMV", "", ""}},
        {tcCodigoMultVincTerc,
         {"TfrLancamentoMultiplosVinculosTerc", "TfrConsultaMultiplosVinculosTerc", "BDCODMV", "", ""}},
        {tcSequencialPgto, {"", "TfrConsultaSequencialCalc", "BDSEQUENCIALPGTO", "", ""}},
        {tcPeriodoRRA, {"TfrCadPeriodoRRA", "TfrConsultaPeriodoRRA", "BDCODPERRRA", "", ""}},
        {tcPeriodoRRAADV, {"", "TfrConsultaPeriodoRRAADV", "BDCODADV", "", ""}},
        {tcTabIrReducao,
         {"TfrCadTabIrrfDados", "TfrConsultaTabIRReducao", "BDCODIRRED", "TfrConsultaTabIrReducao", "BDREFIR"}},
        {tcTabIRReducaoFaixas, {"TfrCadTabIrReducaoFaixas", "TfrConsultaTabIRReducaoFaixas", "BDCODFAIXA", "", ""}},
    };
    static const TTelasTipoCodigoFolha nenhuma{"", "", "", "", ""};
    auto it = t.find(prTipo);
    return it == t.end() ? nenhuma : it->second;
}

// --- the code edit ------------------------------------------------------------------------------------------

void TEdit_Codigo_Search_Folha::SetTipoCodigo(TTypeCodeFolha prTipo) {
    FTipoCodigo = prTipo;
    if (prTipo == tcNenhumFolha)
        EditMaster = nullptr;
}

// Runs the inherited registration first, then opens the kind's own form, if it has one, passing
// this edit's name as the parameter.
void TEdit_Codigo_Search_Folha::ChamaCadastro() {
    TEdit_Codigo_Search::ChamaCadastro();
    if (const std::string f = TelasTipoCodigoFolha(FTipoCodigo).Cadastro; !f.empty())
        TPackagesUtil::CarregaFormParamsObj(f, Owner, {Name});
}

// Picks one of three ways to open the list, depending on the kind and on whether its table entry
// names a key field. Kinds with an empty Consulta stop after the inherited call.
void TEdit_Codigo_Search_Folha::ChamaConsulta() {
    TEdit_Codigo_Search::ChamaConsulta();
    const TTelasTipoCodigoFolha &t = TelasTipoCodigoFolha(FTipoCodigo);
    if (!*t.Consulta)
        return;
    // This list works on the master edit, so it receives the master's name and not this edit's. An
    // empty name is passed when there is no master.
    if (FTipoCodigo == tcArquivosExportadosSefip)
        TPackagesUtil::CarregaFormParamsObj(t.Consulta, Owner, {EditMaster ? EditMaster->Name : std::string()});
    else if (*t.ChaveConsulta)
        TPackages_Padrao_JOV::CarregaFormParams(t.Consulta, t.ChaveConsulta, Owner, Name);
    else
        TPackagesUtil::CarregaForm(t.Consulta, Owner);
}

std::string TEdit_Codigo_Search_Folha::MensagemMultiSelecao() {
    return FTipoCodigo == tcModImpCPConv ? "Não existem formatos de importação de cartão ponto/convênios cadastrado"
                                         : "";
}

void TEdit_Codigo_Search_Folha::SetPanelMultSelect() {
    TEdit_Codigo_Search::SetPanelMultSelect();
    // The inherited call comes first and may leave no panel, in which case there is nothing to
    // caption.
    if (!FPanel)
        return;
    static const std::map<TTypeCodeFolha, const char *> c{
        {tcTabSalFam, "Tabelas de salários selecionadas"},
        {tcTabSalMin, "Tabelas de salário mínimo selecionadas"},
        {tcTabPIS, "Tabelas de PIS selecionadas"},
        {tcTabContrSind, "Tabelas de contribuição sindical selecionadas"},
        {tcTabINSSDados, "Tabelas de INSS selecionadas"},
        {tcTabIRDados, "Tabelas de IR selecionadas"},
        {tcTabIrReducao, "Tabelas de IR (Redução) selecionadas"}};
    // A kind outside the map keeps the caption it already has.
    if (auto it = c.find(FTipoCodigo); it != c.end())
        CaptionMultSelect = it->second;
}

// Gives this edit's name for the two RRA period kinds and an empty text for the others.
std::string TEdit_Codigo_Search_Folha::GetCampoCadastro() {
    return FTipoCodigo == tcPeriodoRRA || FTipoCodigo == tcPeriodoRRAADV ? Name : "";
}

// Joins the pay items table under the alias tver, which the description column of the list built
// in CreateSearchComponent refers to. For tcVerbasSimAutonomo the condition reads tver.bdcodver =
// QRHF_BASE_TVSTER.bdcodver. The table name is taken from the list itself, so the list has to
// exist by the time this is called.
std::string TEdit_Codigo_Search_Folha::getSearchJoins() {
    if ((FTipoCodigo != tcVerbasSimAutonomo && FTipoCodigo != tcVerbasNaoAutonomo) || !FSearchComponent)
        return "";
    return " left outer join qrh_base_tverbas tver on (tver.bdcodver = " + FSearchComponent->Tabela + ".bdcodver)";
}

// Passes the master edits to the type-ahead list as filters. A company master filters by BDCODEMP,
// and a master of another sort by BDCODTER. Entries without a code edit are skipped.
void TEdit_Codigo_Search_Folha::AtribuiEditMasterNoSearchComponent() {
    if (!FSearchComponent)
        return;
    // A single EditMaster replaces the whole EditsMaster list, and the replacement stays after
    // this call. Entries configured there before are gone for later readers such as Search.
    if (EditMaster)
        EditsMaster = {{EditMaster, nullptr, 0}};
    // The launched items of a third party are narrowed by the third party (or its company).
    for (const TEditMaster &m : EditsMaster)
        if (m.Codigo)
            FSearchComponent->addMaster(m.Codigo, m.Codigo->IsEmpresa() ? "BDCODEMP" : "BDCODTER");
}

// Builds the list only when there is none, so one handed in through SetSearchComponent before the
// edit is entered is kept. Kinds without a branch here leave FSearchComponent empty, and KeyDown
// then skips the type-ahead.
void TEdit_Codigo_Search_Folha::CreateSearchComponent() {
    if (FSearchComponent)
        return;
    auto s = std::make_unique<TSearchComponent>();
    if (FTipoCodigo == tcVerbasSimAutonomo || FTipoCodigo == tcVerbasNaoAutonomo) {
        // Both kinds show the same columns and differ only in the table they read.
        s->Tabela = FTipoCodigo == tcVerbasSimAutonomo ? "QRHF_BASE_TVSTER" : "QRHF_BASE_TVNTER";
        // bdCODVER carries the table name because the joined pay items table has a column of the
        // same name, and an unqualified one would be ambiguous.
        s->Campos = {{"bdCHAVE", "Chave", 1, true},
                     {s->Tabela + ".bdCODVER", "Verba", 1},
                     {"tver.bddescver", "Descrição da verba", 8},
                     {"bddiaini", "Dia inicial", 1},
                     {"bdmesini", "Mês inicial", 1},
                     {"BDANOINI", "Ano inicial", 1}};
        // The join is worked out when the list asks for it, not here: at this point
        // FSearchComponent is still empty and getSearchJoins would return no join. The lambda
        // holds this, so the list must not outlive the edit that owns it.
        s->OnGetJoins = [this] { return getSearchJoins(); };
    } else if (FTipoCodigo == tcGrupoReciboRescisaoMTE) {
        s->Tabela = "QRH_BASE_MTE_TCONFRESC";
        s->Campos = {{"bdCHAVECONF", "Chave", 1, true},
                     {"bdClassificacao", "Classificação", 1},
                     {"bdDescricao", "Descrição", 8}};
    } else if (FTipoCodigo == tcRubricaeSocialDomestica) {
        s->Tabela = "QRH_BASE_TRUBRICAS_DOM";
        s->Campos = {{"BDCODIGO", "Código eSocial", 1, true}, {"BDNOME", "Nome", 8}, {"BDDESCRICAO", "Descrição", 8}};
    } else
        return;
    // The list has to be stored before the masters are applied, because the next call works on
    // FSearchComponent and does nothing while it is empty.
    FSearchComponent = std::move(s);
    AtribuiEditMasterNoSearchComponent();
}

// The list is created again on each entry, so it takes the kind and the masters as they stand at
// that moment.
void TEdit_Codigo_Search_Folha::DoEnter() {
    TEdit_Codigo_Search::DoEnter();
    CreateSearchComponent();
}

// Leaving runs the inherited exit first, so the grid handler is told the consistency that it left
// behind. The list is dropped last, including one given through SetSearchComponent.
void TEdit_Codigo_Search_Folha::DoExit() {
    TEdit_Codigo_Search::DoExit();
    // Comparing the class name keeps the handler from firing for a descendant that reports another
    // name.
    if (LowerCase(ClassName()) == "tedit_codigo_search_folha" && OnExitGrid)
        OnExitGrid(*this, !Inconsistencia);
    FSearchComponent.reset();
}

// The inherited handler gets the key first and may change it, since it is passed by reference.
// What follows works on the key as it stands afterwards.
void TEdit_Codigo_Search_Folha::KeyDown(int &prTecla, int prShift) {
    TEdit_Codigo_Search::KeyDown(prTecla, prShift);
    // Function keys F1 to F12 (112 to 123) are commands such as F9 for the list, so they never
    // reach the type-ahead.
    if ((prTecla < VK_F1 || prTecla > VK_F12) && FSearchComponent) {
        // Translates the key code into the text for the list. Keypad digits are offset from '0':
        // code 97 gives "1".
        const int k = prTecla;
        std::string c;
        if (k >= VK_NUMPAD0 && k <= VK_NUMPAD9)
            c = std::string(1, char('0' + k - VK_NUMPAD0));
        else if (k >= VK_MULTIPLY && k <= VK_DIVIDE) {
            // Indexed by the distance from VK_MULTIPLY, so the order must follow the key codes 106
            // to 111. VK_SUBTRACT, 109, gives index 3 and therefore "-".
            static const char *const teclado[] = {"*", "+", ".", "-", ",", "/"};
            c = teclado[k - VK_MULTIPLY];
        } else if (!((k >= VK_PRIOR && k <= VK_DOWN) || k == VK_INSERT || k == VK_DELETE))
            c = std::string(1, char(k));
        // The navigation keys 33 to 40, Insert and Delete leave the text empty and so do not start
        // a search. Another key passes its own code as one character, so 65 becomes "A".
        if (!c.empty())
            FSearchComponent->Execute(*this, c);
    }
    // Same class test as in DoExit. The handler takes the key by reference and can change it for
    // the caller.
    if (LowerCase(ClassName()) == "tedit_codigo_search_folha" && OnKeyDownGrid)
        OnKeyDownGrid(*this, prTecla, prShift);
}

// Going through an integer normalises the text: " 007 " comes back as "7". Text that is no integer
// counts as having no value, just like a missing master.
std::string TEdit_Codigo_Search_Folha::TextoMaster() const {
    if (!EditMaster)
        return "";
    const Variant v = Inteiro(EditMaster->Text);
    return v.IsNull() ? "" : std::to_string(v.AsInt64());
}

// Takes the first non-zero company and the first non-zero employee in EditsMaster order, so later
// entries of the same sort are ignored. Zero stands for missing: a master holding 0 ends in the
// same exception as no master at all.
void TEdit_Codigo_Search_Folha::EmpresaColaborador(int &prEmpresa, int &prColaborador, const char *prErro) const {
    prEmpresa = prColaborador = 0;
    for (const TEditMaster &m : EditsMaster)
        if (const TEdit_Codigo_Search *c = m.Codigo; c && c->HasValue()) {
            if (c->IsEmpresa() && !prEmpresa)
                prEmpresa = c->AsInteger();
            else if (c->IsColaborador() && !prColaborador)
                prColaborador = c->AsInteger();
        }
    if (!prEmpresa || !prColaborador)
        throw EDadosInvalidos(prErro);
}

// AceitaNaoCadastrado only silences the message; the edit is marked inconsistent either way.
// prAviso chooses a warning over an information dialog, and prMarca chooses pInconsistencia over
// setting the flag directly.
void TEdit_Codigo_Search_Folha::NaoEncontrado(const std::string &prMensagem, bool prAviso, bool prMarca) {
    if (!AceitaNaoCadastrado) {
        if (prAviso)
            DlgWarOk(prMensagem);
        else
            DlgInfOk(prMensagem);
    }
    if (prMarca)
        pInconsistencia();
    else
        Inconsistencia = true;
}

// Checks the typed code against the kind's table. The inherited search runs first, then Valor is
// set, and two early exits decide whether a query is needed at all. Each case ends with its own
// return.
void TEdit_Codigo_Search_Folha::Search() {
    TEdit_Codigo_Search::Search();
    // Set before the text is looked at, so an edit left empty shows that everything is selected.
    // For a typed code the cases below overwrite it when there is a panel.
    if (AceitaMultiSelecao) {
        if (FTipoCodigo == tcTabContrSind)
            Descricao = "Todas tab. contr. sindical";
        else if (FTipoCodigo == tcLancamentoNFProdRural)
            Descricao = "Todas as notas fiscais";
        else if (FTipoCodigo == tcFichaIR)
            Descricao = "Todas os lançamentos manuais de ficha de IR";
    }
    // Valor becomes Null for blank or non-numeric text, which also wipes the value of an earlier
    // search.
    Valor = Inteiro(Text);
    const bool digitado = !Trim(Text).empty() && !Valor.IsNull();
    // Only the cost centre kind goes on without a typed code, because its statement can also look
    // for the row whose code is null.
    if (!digitado && FTipoCodigo != tcCCTomadorReferencia)
        return;
    // With no panel to fill and unregistered codes accepted, the lookup is skipped, and so is the
    // inconsistency mark. With a panel the query still runs, and an unknown code is marked even
    // though it is accepted.
    if (!FPanel && !TemPanelAdicional && AceitaNaoCadastrado)
        return;
    const std::string master = TextoMaster();
    const Variant codigo = Valor;
    // Descriptions go through this helper so that Descricao stays untouched on an edit without a
    // panel.
    auto painel = [this](const std::string &t) {
        if (FPanel)
            Descricao = t;
    };
    switch (FTipoCodigo) {
    case tcTabSalFam: {
        // The code is the order of a band within one month's table. Without a reference edit the
        // table is unknown, and the code is left unchecked.
        if (!FDataMaster)
            return;
        const int ref = FDataMaster->TipoData == 4 ? FDataMaster->GetData_AnoMesBD() : 0;
        if (!ref) // other date kinds name no reference of a family-allowance table here
            return;
        if (Consulta("select * from QRHF_TABELAS_TSALFAMFAIXAS where BDREFSF = ? and BDORDEM = ?", {ref, codigo})
                .rows.empty())
            NaoEncontrado("Faixa de salário família não cadastrada! F4 para cadastrar.", false, false);
        return;
    }
    case tcTabContrSind: {
        const auto r =
            Consulta("select BDDESCCONTRSIND from QRHF_TABELAS_TCONTRSIND where BDCODCONTRSIND = ?", {codigo});
        // An unknown code blanks the panel, so the description of the previous code does not stay
        // beside it.
        painel(r.rows.empty() ? "" : r.rows[0][0].AsString());
        if (r.rows.empty())
            NaoEncontrado("Tabela não cadastrada! F4 para cadastrar.", true, true);
        return;
    }
    case tcTabIRDados: {
        // The code is only looked up within the master IR table, so a missing master is reported
        // like an unregistered table, without a query.
        if (master.empty())
            return NaoEncontrado("Tabela de IR não cadastrada! F4 para cadastrar.", false, true);
        const auto r = Consulta("select BDREFIR, BDTIPOCALCFIR from QRHF_TABELAS_TIRDADOS where BDCODIR = ? and "
                                "BDCODDIR = ?",
                                {Inteiro(master), codigo});
        if (r.rows.empty()) {
            painel("");
            return NaoEncontrado("Tabela de IR não cadastrada! F4 para cadastrar.", false, true);
        }
        painel(Referencia(r.rows[0][0]));
        // The second panel shows the description of the calculation type. It is filled even
        // without a main panel, and the early exit above tests TemPanelAdicional as well.
        FPanelAdicional = TPreencheCombosRH::GetDescTipoComboCalc(int(r.rows[0][1].AsInt64()));
        return;
    }
    case tcLancamentoNFProdRural: {
        // Without a company master a Null goes in as BDCODEMP. An SQL equality with Null matches
        // no row, so the note is then reported as not launched.
        const auto r = Consulta("select BDDESCNF from QRHF_EMP_TNFPRODRURAL where BDCHAVE = ? AND BDCODEMP = ?",
                                {codigo, master.empty() ? Variant() : Inteiro(master)});
        // A note with a Null description blanks the panel but still counts as found, since the
        // message depends only on the row.
        painel(r.rows.empty() || r.rows[0][0].IsNull() ? "" : r.rows[0][0].AsString());
        if (r.rows.empty())
            NaoEncontrado("Nota fiscal não lançada! F4 para lançar.", true, true);
        return;
    }
    case tcCCTomadorReferencia: {
        // The company and employee as quoted conditions of the procedure, their values integers.
        std::string empresa, colaborador;
        int ref = 0;
        // Here the last matching master wins, unlike EmpresaColaborador, where the first does. A
        // date edit is considered only in an entry whose code edit is absent or empty, and only
        // when its TipoData is 4; otherwise the reference stays 0.
        for (const TEditMaster &m : EditsMaster) {
            if (const TEdit_Codigo_Search *c = m.Codigo; c && c->HasValue()) {
                if (c->IsColaborador())
                    colaborador = "'colcon.bdcodcol = " + std::to_string(c->AsInteger()) + "'";
                else if (c->IsEmpresa())
                    empresa = "'colcon.bdcodemp = " + std::to_string(c->AsInteger()) + "'";
            } else if (m.Data && m.Data->TipoData == 4)
                ref = m.Data->GetData_AnoMesBD();
        }
        // A missing company or employee becomes an empty quoted argument. With company 3, employee
        // 25, no reference and code 7 the call is QRHF_SP_TPREPFN_CC_REF(0,'colcon.bdcodemp =
        // 3','colcon.bdcodcol = 25') followed by where bdcodtpcc = 7. The code is read only when
        // digitado holds, because Valor may be Null here.
        const std::string sql = "select bdcodtpcc, bdnomcta from QRHF_SP_TPREPFN_CC_REF(" + std::to_string(ref) + "," +
                                (empresa.empty() ? "''" : empresa) + "," + (colaborador.empty() ? "''" : colaborador) +
                                ")" +
                                (digitado ? " where bdcodtpcc = " + std::to_string(codigo.AsInt64())
                                          : std::string(" where bdcodtpcc is null ")) +
                                " group by bdcodtpcc, bdnomcta";
        // Stored before it is run, so the text is available even when the query fails.
        UltimaConsultaCentroCusto = sql;
        const auto r = Consulta(sql);
        // The panel shows the cost centre's name (bdNOMCTA).
        painel(r.rows.empty() || r.rows[0][1].IsNull() ? "" : r.rows[0][1].AsString());
        // The mark is set before the message and does not depend on AceitaNaoCadastrado, which
        // only withholds the dialog.
        if (r.rows.empty()) {
            Inconsistencia = true;
            if (!AceitaNaoCadastrado)
                DlgInfOk("Centro de Custo não lançado! F4 para lançar.");
        }
        return;
    }
    case tcRateioVerbas:
        if (Consulta("select BDCODRATEIO from QRHF_BASE_TRATEIOVERBASTOM where BDCODRATEIO = ?", {codigo}).rows.empty())
            NaoEncontrado("Rateio não existe.", true, true);
        return;
    case tcFichaIR: {
        int emp = 0, col = 0;
        // Raises the configuration error before any query when EditsMaster lacks the company or
        // the employee, since a BDCODFIR is looked up within that pair.
        EmpresaColaborador(emp, col, "Programador, você não informou o EditsMaster");
        const auto r = Consulta("select BDREFFIR, BDDATAFIR from QRHF_EMP_TFICHAIRRF where BDCODEMP = ? and "
                                "BDCODCOL = ? and BDCODFIR = ?",
                                {emp, col, codigo});
        if (r.rows.empty()) {
            painel("");
            return NaoEncontrado("Lançamento de ficha IR não cadastrado", false, true);
        }
        // The payment date may be Null, and its part of the caption is then left blank.
        painel("Competência: " + Referencia(r.rows[0][0]) + ". Pagamento: " +
               (r.rows[0][1].IsNull() ? "" : GetParseToStr(r.rows[0][1].AsDateTime(), TTypeFormatoData::DDMMYYYY_SEP)));
        return;
    }
    case tcArquivosExportadosSefip:
        if (Consulta("Select * from QRH_ARQ_EXP_SEFIP where BDCHAVE = ?", {codigo}).rows.empty())
            NaoEncontrado("Chave do arquivo selecionado não foi encontrada!", false, true);
        return;
    case tcModImpCPConv: {
        const auto r = Consulta("select BDDESCFICP from QRHF_BASE_TCONF_IMPCP where BDCODFICP = ?", {codigo});
        painel(r.rows.empty() ? "" : r.rows[0][0].AsString());
        if (r.rows.empty())
            NaoEncontrado("Formato de importação de cartão ponto/convênios não cadastrado. F4 para cadastrar!", false,
                          true);
        return;
    }
    // Codes below 1 are accepted without a query. For the others, rdb$database is Firebird's
    // one-row table, so the statement gives one row when either table holds the sequence and none
    // otherwise. The code is passed twice, once for each placeholder.
    case tcSequencialPgto:
        // The payment sequence of a complementary payroll per service taker, or of one of its instalments.
        if (codigo.AsInt64() >= 1 &&
            Consulta(
                "select 1 from rdb$database where exists (select 1 from QRHF_EMP_TFOLTOMCOMP where "
                "BDSEQUENCIALPGTO = ?) or exists (select 1 from QRHF_EMP_TFOLTOMCOMP_PARC where BDSEQUENCIALPGTO = ?)",
                {codigo, codigo})
                .rows.empty())
            NaoEncontrado("Código de sequencial de pagamento da folha complementar inválido.", false, true);
        return;
    case tcPeriodoRRA: {
        const auto r = Consulta("select BDREFINI, BDREFFIM from QRHF_BASE_TPERIODORRA where BDCODPERRRA = ?", {codigo});
        if (r.rows.empty()) {
            painel("");
            return NaoEncontrado("Código de período do ^RRA não cadastrado. F4 para cadastrar!", false, true);
        }
        // The caption gives the first and last month of the period; a Null month shows as blank.
        painel("Competência: " + Referencia(r.rows[0][0]) + " até " + Referencia(r.rows[0][1]));
        return;
    }
    case tcTabIrReducao: {
        // Without a master the Null matches no row, so the reduction is reported as not registered
        // through the normal path and not by an early return as in tcTabIRDados.
        const auto r = Consulta("select BDREFIR from QRHF_TABELAS_TIRREDUCAO where BDCODIR = ? and BDCODIRRED = ?",
                                {master.empty() ? Variant() : Inteiro(master), codigo});
        painel(r.rows.empty() ? "" : Referencia(r.rows[0][0]));
        if (r.rows.empty())
            NaoEncontrado("Tabela de IR (Redução) não cadastrada! F4 para cadastrar.", false, true);
        return;
    }
    // Kinds that have screens but no case, such as tcGrupoReciboRescisaoMTE, get only the
    // inherited check and the value stored in Valor.
    default:
        return;
    }
}

// --- the reference edit -----------------------------------------------------------------------------------

void TEdit_Date_Search_Folha::KeyDown(int &prTecla, int prShift) {
    // The inherited handler runs first and may change the key, so the F9 test sees its result.
    TEdit_Date_Search_RH::KeyDown(prTecla, prShift);
    if (prTecla != VK_F9 || prShift)
        return;
    const TTelasTipoCodigoFolha &t = TelasTipoCodigoFolha(TipoCodigo);
    // A kind without a reference list has an empty ConsultaData, and F9 adds nothing for it. For
    // tcTabSalMin it opens TfrConsultaTabSalMin with BDREFSM as key field.
    if (*t.ConsultaData)
        TPackages_Padrao_JOV::CarregaFormParams(t.ConsultaData, t.ChaveData, Owner, Name);
}

// Checks that the typed month exists for the kind, after the inherited search. Blank text is
// accepted without a check.
void TEdit_Date_Search_Folha::Search() {
    TEdit_Date_Search_RH::Search();
    if (Trim(Text).empty())
        return;
    const int ref = GetData_AnoMesBD();
    // Differs from the code edit's NaoEncontrado in how it marks: an information message always
    // marks, a warning only when prMarca asks for it. The calls below pass either false, false or
    // true, true, and both set Inconsistencia.
    auto naoEncontrado = [this](const std::string &prTexto, bool prAviso, bool prMarca) {
        if (!AceitaNaoCadastrado) {
            if (prAviso)
                DlgWarOk(prTexto);
            else
                DlgInfOk(prTexto);
        }
        if (prMarca || !prAviso)
            Inconsistencia = true;
    };
    const TEdit_Codigo_Search *master = EditMaster;
    // Dereferences the master without a test, so it may only be called after master has been found
    // non-null, as the order of the conditions below ensures.
    const auto codigoMaster = [master] { return Variant(int64_t(master->AsInteger())); };
    switch (TipoCodigo) {
    case tcTabSalFam:
        if (Consulta("select * from QRHF_TABELAS_TSALFAM where BDREFSF = ?", {ref}).rows.empty())
            naoEncontrado("Tabela de salário família não cadastrada! F4 para cadastrar.", false, false);
        return;
    case tcTabSalMin:
        if (Consulta("select * from QRHF_TABELAS_TSALMIN where BDREFSM = ?", {ref}).rows.empty())
            naoEncontrado("Tabela de salário mínimo não cadastrada! F4 para cadastrar.", false, false);
        return;
    // Checked only when the master is an INSS table code; with another master or none the month
    // passes unchecked. A missing table brings a warning but does not set Inconsistencia here.
    // AceitaNaoCadastrado is tested last, so the query runs even when the message is suppressed.
    case tcTabINSSDados:
        if (master && master->TipoCodigoJOV == TTypeCodeJOV::tcRHFOLHATabINSS &&
            Consulta("select bdCODINSS from QRHF_TABELAS_TINSSDADOS where (bdCODINSS = ?) and (bdREFINSS = ?)",
                     {codigoMaster(), ref})
                .rows.empty() &&
            !AceitaNaoCadastrado)
            DlgWarOk("Tabela de ^INSS não cadastrada! F4 para cadastrar.");
        return;
    // Follows the INSS case: it needs an IR table master, compares the reference for equality, and
    // warns without marking the edit.
    case tcTabIRDados:
        // The IR table of the master code has data for the month typed: a row of its data valid from it.
        if (master && master->TipoCodigoJOV == TTypeCodeJOV::tcRHFOLHATabIR &&
            Consulta("select first 1 1 from QRHF_TABELAS_TIRDADOS where BDCODIR = ? and BDREFIR = ?",
                     {codigoMaster(), ref})
                .rows.empty() &&
            !AceitaNaoCadastrado)
            DlgWarOk("Tabela de ^IR não cadastrada! F4 para cadastrar.");
        return;
    case tcDataMultVinc:
    case tcDataMultVincTerc: {
        if (!EditMaster)
            return;
        const bool terc = TipoCodigo == tcDataMultVincTerc;
        // The master is the employee or third party, and its own master is taken as the company.
        // This read depends on the EditMaster test above.
        const TEdit_Codigo_Search *empresa = master->EditMaster;
        // The month's multiple employments of the employee (or third party) of the edit master, in the
        // company of the master's own master when it has one.
        std::string sql = terc ? "select first 1 1 from QRHF_BASE_TTERC_MVINC where BDCODCOL = ? and BDREFERENCIA = ?"
                               : "select first 1 1 from QRHF_EMP_TCOLCON_MVINC where BDCODCOL = ? and BDREFMV = ?";
        // The parameters must stay in the order of the placeholders. The company is added last,
        // together with the condition that uses it.
        std::vector<Variant> p{Variant(int64_t(EditMaster->AsInteger())), ref};
        if (empresa && empresa->HasValue()) {
            sql += " and BDCODEMP = ?";
            p.push_back(Variant(int64_t(empresa->AsInteger())));
        }
        if (Consulta(sql, p).rows.empty())
            naoEncontrado("Não existe múltiplo vínculo lançado.", true, true);
        return;
    }
    case tcAdSalFixo: {
        int emp = 0, col = 0;
        // Same rule as EmpresaColaborador in the code edit: the first non-zero company and
        // employee win, and a missing one raises the configuration error. An empty edit never gets
        // this far, because blank text returns earlier.
        for (const TEditMaster &m : EditsMaster)
            if (const TEdit_Codigo_Search *c = m.Codigo; c && c->HasValue()) {
                if (c->IsEmpresa() && !emp)
                    emp = c->AsInteger();
                else if (c->IsColaborador() && !col)
                    col = c->AsInteger();
            }
        if (!emp || !col)
            throw EDadosInvalidos("Programador, verfique o  EditsMaster");
        if (Consulta(
                "select first 1 1 from QRHF_EMP_TADSAL_FIXO where BDCODEMP = ? and BDCODCOL = ? and BDREFADSAL = ?",
                {emp, col, ref})
                .rows.empty())
            naoEncontrado("Não existe adiantamento salarial lançado nessa referência.", true, true);
        return;
    }
    // Needs an IR table master and, like tcTabIRDados, only warns.
    case tcTabIrReducao:
        if (master && master->TipoCodigoJOV == TTypeCodeJOV::tcRHFOLHATabIR &&
            Consulta("select first 1 1 from QRHF_TABELAS_TIRREDUCAO where BDCODIR = ? and BDREFIR = ?",
                     {codigoMaster(), ref})
                .rows.empty() &&
            !AceitaNaoCadastrado)
            DlgWarOk("Tabela de ^IR não cadastrada! F4 para cadastrar.");
        return;
    default:
        return;
    }
}

} // namespace folha
