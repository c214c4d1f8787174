// The consultation of the reconciliation: a node for the company and one per payroll establishment, each
// with its lines (caption, six columns, four style flags) comparing the payroll with eSocial.
#include "esocial/uRelatorioTotalizador.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uCheckTreeView.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/jovconn/uControleNomeSistema.h"
#include "reports/uClientDataSet.h"

namespace folha {

namespace {

// Turns the reconciled totals into a tree of nodes and a flat set of styled rows tied to them by
// node number. pFimProcessoCons adds up the eSocial side, writes one child node per payroll
// establishment in FOrdemEstab order and last the company node, all through the pMontaConsulta
// lambda. That lambda loads the report's members for the establishment and then emits the sections
// through Node, which formats amounts, drops empty rows and marks differences. FModeloTotalizador,
// FFechamentoMensal and F5011Vazio decide which sections appear. The payroll establishments are
// used up by the run: their map is cleared at the end, on success and on failure.
constexpr TSetTipoLinha H = Estilo(TTipoLinha::tlHighlight), Bd = Estilo(TTipoLinha::tlBold),
                        T = Estilo(TTipoLinha::tlTotal);

// Replaces the "#SISTEMA#" mark in a caption with the system's display name.
std::string Sistema(const std::string &s) { return TControleNomeSistema::getTextoSubstituindoSistema(s); }

// Follows the same rule as the CSV's Taxa, and the two should change together. The reference alone
// sets the decimals: 2.0000 gives two places, 1.0345 gives four, whatever the value shown.
std::string Taxa(Currency v, Currency ref) {
    std::string q = ref.ToString(4);
    const size_t p = q.find('.');
    std::string dec = p == std::string::npos ? "" : q.substr(p + 1);
    while (!dec.empty() && dec.back() == '0')
        dec.pop_back();
    return StringReplace(v.ToString(dec.size() >= 2 ? 4 : 2), ".", ",");
}

//! The lines of one node.
class Node {
public:
    // The line counter lives in the report, not in the node, and restarts at zero here. Two nodes
    // being filled at the same time would therefore disturb each other's numbering; finish one
    // before creating the next. The report and the data set are held by reference and must outlive
    // the node.
    Node(TRelatorio &prR, TDAOFactory &prD, int prNo) : r(prR), d(prD), no(prNo) { r.FLinha = 0; }

    // Writes one complete record, and the other row methods all end up here. The stored node
    // number is the tree index plus one, so index 0 is saved as 1, and whoever filters the rows by
    // tree node must add the same one. At most six cells fit, because CriaConjuntoConsulta defines
    // no seventh column.
    void AddLinha(TSetTipoLinha s, const std::string &t, std::initializer_list<std::string> c = {}) {
        d.Append();
        d.FieldByName("BDNODE") = Variant(no + 1);
        d.FieldByName("BDLINHA") = Variant(r.FLinha);
        d.FieldByName("BDTITULO") = Variant(t);
        int k = 1;
        for (const std::string &x : c)
            d.FieldByName("BDCAMPO0" + std::to_string(k++)) = Variant(x);
        // Fills the columns the caller did not give with empty text, so that all six are set in
        // each record.
        for (; k <= 6; ++k)
            d.FieldByName("BDCAMPO0" + std::to_string(k)) = Variant(std::string());
        d.FieldByName("BDHIGHLIGHT") = Variant(TemEstilo(s, TTipoLinha::tlHighlight));
        d.FieldByName("BDBOLD") = Variant(TemEstilo(s, TTipoLinha::tlBold));
        d.FieldByName("BDDIFFERENCE") = Variant(TemEstilo(s, TTipoLinha::tlDifference));
        d.FieldByName("BDTOTAL") = Variant(TemEstilo(s, TTipoLinha::tlTotal));
        d.Post();
        // Counted after the record is posted, so the rows of a node are numbered 0, 1, 2 and so
        // on, blank rows included.
        ++r.FLinha;
    }
    void Branco() { AddLinha(0, ""); }
    // Column headings for rows made by AddBaseValor; the order of the captions must match the
    // order of the cells there.
    void AddBaseValorTitulo(TSetTipoLinha s, const std::string &t) {
        AddLinha(s, t,
                 {Sistema("Base #SISTEMA#"), Sistema("Valor #SISTEMA#"), "Base eSocial", "Valor eSocial",
                  "Diferença base", "Diferença valor"});
    }
    // Headings for rows made by AddValor and AddValorText, which fill only the second, fourth and
    // sixth columns.
    void AddLinhaTitulo(TSetTipoLinha s, const std::string &t) {
        AddLinha(s, t, {"", Sistema("Valor #SISTEMA#"), "", "Valor eSocial", "", "Diferença valor"});
    }
    // With precisa set, the row depends on the values alone: a base of 1000.00 with zero value on
    // both sides is dropped. This is stricter than the CSV, which keeps a row for its base. When
    // the row is written, a difference in either the base or the value marks it.
    void AddBaseValor(TSetTipoLinha s, const std::string &t, bool precisa, Currency pb, Currency pv, Currency eb,
                      Currency ev) {
        if (precisa && pv.IsZero() && ev.IsZero())
            return;
        if (pv != ev || pb != eb)
            s |= Estilo(TTipoLinha::tlDifference);
        AddLinha(s, t,
                 {FormataValor(pb), FormataValor(pv), FormataValor(eb), FormataValor(ev), FormataValor(pb - eb),
                  FormataValor(pv - ev)});
    }
    // For when there is no eSocial establishment to compare with: asterisks fill the eSocial and
    // difference columns, and the row is not marked as a difference.
    void AddBaseValorSemValoresESocial(TSetTipoLinha s, const std::string &t, bool precisa, Currency pb, Currency pv) {
        if (precisa && pv.IsZero())
            return;
        AddLinha(s, t, {FormataValor(pb), FormataValor(pv), "*", "*", "*", "*"});
    }
    // Writes a row without bases. Only rows really written are counted in wContaLinhaTotal, since
    // the early return comes first; the social-security section uses that count to decide on its
    // subtotal.
    void AddValor(TSetTipoLinha s, const std::string &t, bool precisa, Currency pv, Currency ev) {
        if (precisa && pv.IsZero() && ev.IsZero())
            return;
        s |= TRelatorio::GetTemDiferenca(pv, ev);
        AddLinha(s, t, {"", FormataValor(pv), "", FormataValor(ev), "", FormataValor(pv - ev)});
        ++wContaLinhaTotal;
    }
    // Takes ready text, so it neither tests for zero, marks a difference nor counts the row. It
    // serves mainly for amounts eSocial does not detail, shown as "*".
    void AddValorText(TSetTipoLinha s, const std::string &t, const std::string &a, const std::string &b,
                      const std::string &c) {
        AddLinha(s, t, {"", a, "", b, "", c});
    }

    // Rows written by AddValor since the last reset. The caller sets it back to zero at the start
    // of the section it wants to count.
    int wContaLinhaTotal = 0;

private:
    TRelatorio &r;
    TDAOFactory &d;
    int no;
};

} // namespace

// The field names and types here are the ones Node::AddLinha writes, so the two must change
// together. Titles hold up to 200 characters and each of the six columns up to 100. The new object
// is constructed with prOwner and returned as a plain pointer.
TClientDataSet *TRelatorio::CriaConjuntoConsulta(TComponent *prOwner) {
    auto *d = new TClientDataSet(prOwner);
    d->AddField("BDNODE", VarType::Integer);
    d->AddField("BDLINHA", VarType::Integer);
    d->AddField("BDTITULO", VarType::Text, 200);
    for (int i = 1; i <= 6; ++i)
        d->AddField("BDCAMPO0" + std::to_string(i), VarType::Text, 100);
    for (const char *f : {"BDHIGHLIGHT", "BDBOLD", "BDDIFFERENCE", "BDTOTAL"})
        d->AddField(f, VarType::Boolean);
    d->CreateDataSet();
    return d;
}

// The entry point for the screen; whatever the tree and the data set held before is discarded.
void TRelatorio::MostraConsulta(checktree::TCheckTreeView &prTreeView, TDAOFactory &prDataSet) {
    pFimProcessoCons(prTreeView, prDataSet);
}

// Works in a fixed order: clear the outputs, add up eSocial, write the establishment nodes, then
// the company node. Because FEstabelecimentosTolvo is emptied on leaving, pMontaRelatorio or a
// second consultation would find no payroll establishments unless the map is filled again.
void TRelatorio::pFimProcessoCons(checktree::TCheckTreeView &tree, TDAOFactory &d) {
    const std::string competencia =
        FFechamentoMensal ? fFormataReferencia(FReferencia) : std::to_string(FReferencia / 100);
    tree.Clear();
    d.EsvaziaLinhas();
    // Must run before any node is written: the company node reads this total, and so does the
    // establishment node when eSocial has a single establishment. The amounts are added to what
    // the total already holds, as it is not reset here.
    for (const auto &[k, e] : FEstabelecimentosESocial)
        FTotalEstabelecimentoESocial->Soma(FModeloTotalizador, *e, true);
    // Income tax sections need a monthly closing and model 0 or 2; contribution sections need a
    // model other than 2 and a 5011 with content. So model 1 shows no income tax rows, model 2
    // none of the contribution details, and model 0 can show both.
    const bool monthlyIR = FFechamentoMensal && (FModeloTotalizador == 0 || FModeloTotalizador == 2);
    const bool comContrib = FModeloTotalizador != 2 && !F5011Vazio;

    // One node of lines (pMontaConsulta).
    auto pMontaConsulta = [&](int no, const TEstabelecimentoTolvo &prEstabTolvo,
                              const TEstabelecimentoTolvo &prEstabTolvoDesc, const TEstabelecimento &prEstabESocial,
                              bool total, [[maybe_unused]] bool prSomenteEstabEsocial) {
        // Restarts the row numbering for this tree node.
        Node n(*this, d, no);
        // Says whether eSocial's company-level figures may be compared in this node. They may in
        // the company node, and also in an establishment node when eSocial has exactly one
        // establishment, since then both are the same. Otherwise it is null, and the sections that
        // depend on it print "*" in place of eSocial amounts. Test it before each use.
        const TEstabelecimento *wEstabESocialTotais =
            total ? &prEstabESocial
                  : (FEstabelecimentosESocial.size() == 1 ? FTotalEstabelecimentoESocial.get() : nullptr);
        // Loads the report members that the rows below read. Both calls have to come first, and
        // they run again for each node, so a member read after this lambda returns still reflects
        // the last node.
        pSetaVariaveisEstabTolvo(prEstabTolvo, prEstabTolvoDesc);
        pSetaVariaveisEstabEsocial(wEstabESocialTotais ? *wEstabESocialTotais : prEstabESocial);
        // AddDescricaoEmpresa
        const int cod = prEstabTolvo.FCodFilial    ? prEstabTolvo.FCodFilial
                        : prEstabTolvo.FCodTomador ? prEstabTolvo.FCodTomador
                                                   : FCodEmp;
        n.AddLinha(Bd, total ? "TOTAL GERAL" : std::to_string(cod) + " - " + prEstabTolvo.FNome,
                   {"COMPETÊNCIA:", competencia});
        // Registration data makes sense only for one establishment, so the company node goes
        // straight to the amounts.
        if (!total) {
            // AddDadosEmpresa
            n.AddLinha(H | Bd, "DADOS DA EMPRESA/ESTABELECIMENTO", {Sistema("#SISTEMA#"), "eSocial"});
            // Tells both document helpers that the number may be a CAEPF, which applies to classes
            // "21" and "22". The type name and the mask get the same flag so that they agree.
            const bool caepf = FClassTribTolvo == "21" || FClassTribTolvo == "22";
            n.AddLinha(Bd,
                       TipoDocumentoToStr(TCNPJ_CPF_CEI_CAEPF_JOV::GetTipoDocumento(prEstabTolvo.FNrInscricao, caepf)) +
                           ": " +
                           TCNPJ_CPF_CEI_CAEPF_JOV::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(prEstabTolvo.FNrInscricao, caepf));
            const bool rural = FClassTribTolvo == "21" || FClassTribTolvo == "22";
            if (FModeloTotalizador <= 1 && !prEstabTolvo.FCriandoEstabApartirdo5012) {
                // Done while the child nodes are being built, so the eSocial total already carries
                // this registration data when the company node is written at the end. The test is
                // on the branch code only, so a tomador or SCP without one also passes.
                if (prEstabTolvo.FCodFilial == 0)
                    FTotalEstabelecimentoESocial->CopiaCadastro(prEstabESocial);
                if (prEstabTolvo.IsMatriz())
                    n.AddLinha(0, "Classificação tributária", {FClassTribTolvo, FClassTribESocial});
                // The style argument comes straight from the comparison, so the row is marked when
                // the two rates differ.
                n.AddLinha(GetTemDiferenca(prEstabTolvo.FCNAE, prEstabESocial.FCNAE), "RAT (%)",
                           {StringReplace(prEstabTolvo.FCNAE.ToString(2), ".", ","),
                            StringReplace(prEstabESocial.FCNAE.ToString(2), ".", ",")});
                // For classes "21" and "22" the payroll's FAP stands in both columns, and the
                // style is forced to 0 to match.
                const Currency eFap = rural ? prEstabTolvo.FFAP : prEstabESocial.FFAP;
                n.AddLinha(rural ? 0 : GetTemDiferenca(prEstabTolvo.FFAP, prEstabESocial.FFAP), "FAP (%)",
                           {Taxa(prEstabTolvo.FFAP, prEstabTolvo.FFAP), Taxa(eFap, prEstabTolvo.FFAP)});
                // Classes "21" and "22" again repeat the payroll's rate. This row has style 0 for
                // the other classes too, so a different adjusted rate is visible in the figures
                // but not marked.
                const Currency ra = prEstabTolvo.FPatronal.FRAT.FPercentual,
                               ea = rural ? ra : prEstabESocial.FPatronal.FRAT.FPercentual;
                n.AddLinha(0, "RAT Ajustado (%)", {Taxa(ra, ra), Taxa(ea, ra)});
                n.AddLinha(prEstabTolvo.FFPAS != prEstabESocial.FFPAS ? Estilo(TTipoLinha::tlDifference) : 0, "FPAS",
                           {std::to_string(prEstabTolvo.FFPAS), std::to_string(prEstabESocial.FFPAS)});
            }
            // AddInformacoesAdicionais
            n.Branco();
            n.AddLinha(Bd, "INFORMAÇÕES ADICIONAIS");
            if (FModeloTotalizador <= 1 && !prEstabTolvo.FCriandoEstabApartirdo5012) {
                // The cases are tried in order: class "21" with type 1, class "21" with type 2,
                // then class "22" of any type. Class "21" with another type falls through to the
                // general company rows.
                if (FClassTribTolvo == "21" && FTipoCaepf == 1)
                    n.AddLinha(0, "Tipo de CAEPF: Contribuinte Individual");
                else if (FClassTribTolvo == "21" && FTipoCaepf == 2) {
                    n.AddLinha(0, "Tipo de CAEPF: Produtor Rural");
                    n.AddLinha(0, "Indicativo de tributação: " + FDescTribRur);
                } else if (FClassTribTolvo == "22")
                    n.AddLinha(0, "Tipo de CAEPF: Segurado especial");
                else {
                    // The federal framing, Simples and annex rows need a known company type;
                    // construction and cooperative rows are written regardless.
                    if (!prEstabTolvo.TipoEmpresa().empty()) {
                        if (!prEstabTolvo.DescEnqFed().empty())
                            n.AddLinha(0, "Enquadramento federal", {prEstabTolvo.DescEnqFed()});
                        n.AddLinha(0, "Simples", {EhOptante(prEstabTolvo.SimplesGPS())});
                        if (!prEstabTolvo.Anexos().empty())
                            n.AddLinha(0, "Anexo(s)", {prEstabTolvo.Anexos()});
                    }
                    n.AddLinha(0, "Construtora", {FConstrutora ? "Sim" : "Não"});
                    n.AddLinha(0, "Cooperativa", {FCooperativa});
                    if (prEstabTolvo.FParticipaPBM)
                        n.AddLinha(0, "Desoneração %", {FormataValor(prEstabTolvo.FPercPBM)});
                    if (prEstabTolvo.FParticipaAC)
                        n.AddLinha(0, "Concomitante mensal (%)", {FormataValor(prEstabTolvo.FPercAC)});
                    if (prEstabTolvo.FTemPis)
                        n.AddLinha(0, "PIS sobre a folha (%)", {"1,00"});
                }
            }
            // The last argument selects the payment information: false for the payroll, true for
            // the pró-labore.
            if (monthlyIR) {
                n.AddLinha(0, "Pagamento da Folha", {prEstabTolvo.GetInfoPagamentoEmp(FCodEmp, FReferencia, false)});
                n.AddLinha(0, "Pagamento da Folha do pró-labore",
                           {prEstabTolvo.GetInfoPagamentoEmp(FCodEmp, FReferencia, true)});
            }
        }
        const TPatronal &p = prEstabESocial.FPatronal;
        if (comContrib) {
            auto AddContribPrevSeg = [&] {
                n.Branco();
                n.AddLinhaTitulo(H | Bd, "CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS");
                // With company-level figures the rows are compared and zero rows dropped. Without
                // them the payroll amounts are written even when zero, with "*" for eSocial.
                if (wEstabESocialTotais) {
                    n.AddValor(0, "Colaboradores", true, FValorColaboradoresSeguradosTolvo,
                               wEstabESocialTotais->FColaboradoresSegurados);
                    // Employers and self-employed are added together on both sides, so that one
                    // row compares like with like.
                    n.AddValor(0, "Empregadores/Autônomos", true,
                               FValorEmpregadoresSeguradosTolvo + FValorAutonomosSeguradosTolvo,
                               wEstabESocialTotais->FEmpregadoresSegurados + wEstabESocialTotais->FAutonomos);
                    n.AddValor(H | Bd, "Total", true, FValorTotalSeguradosTolvo,
                               wEstabESocialTotais->GetTotalSegurados());
                } else {
                    n.AddValorText(0, "Colaboradores", FormataValor(FValorColaboradoresSeguradosTolvo), "*", "*");
                    n.AddValorText(0, "Empregadores/Autônomos",
                                   FormataValor(FValorEmpregadoresSeguradosTolvo + FValorAutonomosSeguradosTolvo), "*",
                                   "*");
                    n.AddValorText(H | Bd, "Total", FormataValor(FValorTotalSeguradosTolvo), "*", "*");
                }
            };
            // The section appears when either side has something to show. The null test must stay
            // in front, because the pointer is empty for establishments of a company with several.
            if (!FValorTotalSeguradosTolvo.IsZero() ||
                (wEstabESocialTotais && !wEstabESocialTotais->GetTotalSegurados().IsZero()))
                AddContribPrevSeg();
            auto AddContribPrevPatronal = [&] {
                n.Branco();
                n.AddBaseValorTitulo(H | Bd, "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL");
                n.AddBaseValor(0, "Contribuição Patronal Empregado e Trabalhador Temporário", true,
                               FBasePatronalColaboradorTolvo, FValorPatronalColaboradorTolvo, p.FColaboradores.FBase,
                               p.FColaboradores.FValorComPercentual);
                n.AddBaseValor(0, "Contribuição Patronal Contribuinte Individual", true,
                               FBasePatronalContrIndividualTolvo, FValorPatronalContrIndidualTolvo,
                               p.FEmpregadores.FBase, p.FEmpregadores.FValorComPercentual);
                n.AddBaseValor(0, "RAT", true, FBasePatronalRATTolvo, FValorPatronalRATTolvo,
                               p.FRAT.FBase + p.FRATAposentadoria.FBase, p.FRAT.FValorComPercentual);
                n.AddBaseValor(0, "RAT Aposentadoria", true, FBasePatronalRATAposentTolvo,
                               FValorPatronalRATAposentTolvo, p.FRATAposentadoria.FBase,
                               p.FRATAposentadoria.FValorComPercentual);
                n.AddBaseValor(0, "RAT aquisição produtor rural PF", true, FBaseFunruralPFTolvo,
                               FValorFunruralRatPFTolvo, prEstabESocial.FNotasFunruralPF.FBase,
                               prEstabESocial.FNotasFunruralPF.FRat);
                n.AddBaseValor(0, "RAT aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralRatPJTolvo, prEstabESocial.FNotasFunruralPJ.FBase,
                               prEstabESocial.FNotasFunruralPJ.FRat);
                n.AddBaseValor(0, "Patronal aquisição produtor rural PF", true, FBaseFunruralPFTolvo,
                               FValorFunruralPatronalPFTolvo, prEstabESocial.FNotasFunruralPF.FBase,
                               prEstabESocial.FNotasFunruralPF.FPatronal);
                n.AddBaseValor(0, "Patronal aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralPatronalPJTolvo, prEstabESocial.FNotasFunruralPJ.FBase,
                               prEstabESocial.FNotasFunruralPJ.FPatronal);
                // The total has no base columns: the rural rows above repeat the same base for
                // different charges, so a sum of bases would have no meaning.
                n.AddValor(H | Bd, "Total", true, FValorTotalPatronalTolvo, prEstabESocial.GetTotalValorPatronal());
            };
            // Tested outside the lambda so that an empty section leaves neither its heading nor a
            // blank row behind.
            if (!FValorTotalPatronalTolvo.IsZero() || !prEstabESocial.GetTotalValorPatronal().IsZero())
                AddContribPrevPatronal();
            auto AddContribOutrasEntidadesFundos = [&] {
                n.Branco();
                n.AddBaseValorTitulo(H | Bd, "CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS");
                const TItemPatronalTerceiros &wEstabEsocialTerceiros = p.FTerceiros;
                // One entry per entity, in display order, with the payroll's rate for the caption.
                // The amounts are copied here, so the table must be built after the
                // establishment's members are loaded.
                const struct {
                    const char *rotulo;
                    Currency perc, tolvo, esocial;
                    int codigo;
                } entidades[] = {
                    {" Salário-Educação", FPercSalEducacaoTolvo, FValorSalEducacaoTolvo, wEstabEsocialTerceiros.FSalEdu,
                     wEstabEsocialTerceiros.FSalEduCodReceita},
                    {" Incra", FPercIncraTolvo, FValorIncraTolvo, wEstabEsocialTerceiros.FIncra,
                     wEstabEsocialTerceiros.FIncraCodReceita},
                    {" Senai", FPercSenaiTolvo, FValorSenaiTolvo, wEstabEsocialTerceiros.FSenai,
                     wEstabEsocialTerceiros.FSenaiCodReceita},
                    {" Sesi", FPercSesiTolvo, FValorSesiTolvo, wEstabEsocialTerceiros.FSesi,
                     wEstabEsocialTerceiros.FSesiCodReceita},
                    {" Senac", FPercSenacTolvo, FValorSenacTolvo, wEstabEsocialTerceiros.FSenac,
                     wEstabEsocialTerceiros.FSenacCodReceita},
                    {" Sesc", FPercSescTolvo, FValorSescTolvo, wEstabEsocialTerceiros.FSesc,
                     wEstabEsocialTerceiros.FSescCodReceita},
                    {" Sebrae", FPercSebraeTolvo, FValorSebraeTolvo, wEstabEsocialTerceiros.FSebrae,
                     wEstabEsocialTerceiros.FSebraeCodReceita},
                    {" DPC", FPercDpcTolvo, FValorDpcTolvo, wEstabEsocialTerceiros.FDpc,
                     wEstabEsocialTerceiros.FDpcCodReceita},
                    {" Fundo Aeroviário", FPercFundoAeroviarioTolvo, FValorFundoAeroviarioTolvo,
                     wEstabEsocialTerceiros.FFundoAeroviario, wEstabEsocialTerceiros.FFundoAeroviarioCodReceita},
                    {" Senar", FPercSenarTolvo, FValorSenarTolvo, wEstabEsocialTerceiros.FSenar,
                     wEstabEsocialTerceiros.FSenarCodReceita},
                    {" Sest", FPercSestTolvo, FValorSestTolvo, wEstabEsocialTerceiros.FSest,
                     wEstabEsocialTerceiros.FSestCodReceita},
                    {" Senat", FPercSenatTolvo, FValorSenatTolvo, wEstabEsocialTerceiros.FSenat,
                     wEstabEsocialTerceiros.FSenatCodReceita},
                    {" Sescoop", FPercSescoopTolvo, FValorSescoopTolvo, wEstabEsocialTerceiros.FSescoop,
                     wEstabEsocialTerceiros.FSescoopCodReceita},
                };
                // The caption joins code, name and rate: code 123456 with 0.20 gives "1234-56
                // Incra (0,20%)". The entities share one base per side, but only those with a
                // value on some side are listed, because AddBaseValor ignores bases when it tests
                // for an empty row.
                for (const auto &e : entidades)
                    n.AddBaseValor(0,
                                   fFormataCodigoReceita(e.codigo) + e.rotulo + " (" +
                                       StringReplace(e.perc.ToString(2), ".", ",") + "%)",
                                   true, FBaseTerceirosTolvo, e.tolvo, wEstabEsocialTerceiros.FBase, e.esocial);
                n.AddBaseValor(0, "Senar aquisição produtor rural PF", true, FBaseFunruralPFTolvo,
                               FValorFunruralPFSenarTolvo, prEstabESocial.FNotasFunruralPF.FBase,
                               prEstabESocial.FNotasFunruralPF.FSenar);
                n.AddBaseValor(0, "Senar aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralPJSenarTolvo, prEstabESocial.FNotasFunruralPJ.FBase,
                               prEstabESocial.FNotasFunruralPJ.FSenar);
                n.AddValor(H | Bd, "Total", true, FValorTotalOutrasEntidadesTolvo,
                           prEstabESocial.GetTotalValorOutrasEntidadesFundos());
            };
            if (!FValorTotalOutrasEntidadesTolvo.IsZero() ||
                !prEstabESocial.GetTotalValorOutrasEntidadesFundos().IsZero())
                AddContribOutrasEntidadesFundos();
            auto AddComercializacaoProducaoRural = [&] {
                n.Branco();
                n.AddLinhaTitulo(Bd | T, "COMERCIALIZAÇÃO DE PRODUÇÃO RURAL");
                n.AddValor(H, "TOTAL COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", true, FTotalComercializacaoRuralTolvo,
                           FTotalComercializacaoESocial);
            };
            // Depends only on the amounts, not on the company's class, unlike the rural rows of
            // the CSV.
            if (!FTotalComercializacaoRuralTolvo.IsZero() || !FTotalComercializacaoESocial.IsZero())
                AddComercializacaoProducaoRural();
            auto AddOutrosTerceiros = [&] {
                n.Branco();
                n.AddLinhaTitulo(H | Bd, "TERCEIROS OUTROS");
                if (wEstabESocialTotais)
                    n.AddValor(0, "SEST/SENAT", true, FValorTotalTerceirosOutrosTolvo, FTotalTerceirosOutrosESocial);
                else
                    n.AddValorText(0, "SEST/SENAT", FormataValor(FValorTotalTerceirosOutrosTolvo), "*", "*");
            };
            // Asks the establishment itself for the eSocial amount, so the section can open even
            // where the company-level figures are not available and its row shows "*".
            if (!FValorTotalTerceirosOutrosTolvo.IsZero() || !prEstabESocial.GetTotalOutrasEntidades().IsZero())
                AddOutrosTerceiros();
        }
        // Needs the contribution sections, an establishment that pays PIS on payroll and a
        // reference from the PIS start onwards. The amounts are then tested as well, so that no
        // heading stands alone.
        if (comContrib && prEstabTolvo.FTemPis && FReferencia >= cRefINICIOPIS()) {
            const TValoresPis &pp = prEstabTolvo.FValorTotalPis, &pe = prEstabESocial.FValorTotalPis;
            // AddValoresPIS
            if (!pe.FValorBasePisESocial.IsZero() || !pe.FValorPisESocial.IsZero() || !pp.FValorBasePisTolvo.IsZero() ||
                !pp.FValorPisTolvo.IsZero()) {
                n.Branco();
                n.AddBaseValorTitulo(H | Bd, "PIS/PASEP - FOLHA DE SALÁRIOS");
                n.AddBaseValor(0, std::string(FFechamentoMensal ? "8301-02" : "8301-22") + " - Pis sobre folha (1%)",
                               true, pp.FValorBasePisTolvo, pp.FValorPisTolvo, pe.FValorBasePisESocial,
                               pe.FValorPisESocial);
                if (FModeloTotalizador == 1)
                    n.Branco();
            }
        }
        // Kept as a lambda because its place varies. When GetUtilizaDeducoesPrev() is true it is
        // called ahead of the income tax section, otherwise after it; the two calls test opposite
        // conditions, so a node gets this detail at most once.
        auto AddDeducoes = [&] {
            if (FValorTotalDeducaoTolvo.IsZero() && prEstabESocial.GetTotalDeducao().IsZero())
                return;
            n.Branco();
            n.AddLinhaTitulo(H | Bd, "DEDUÇÕES");
            n.AddValor(0, "Salário Família", true, FValorSalFamiliaTolvo, prEstabESocial.FSalarioFamilia);
            n.AddValor(0, "Maternidade", true, FValorMaternidadeTolvo, prEstabESocial.FMaternidade);
            n.AddValor(H | Bd, "Total", true, FValorTotalDeducaoTolvo, prEstabESocial.GetTotalDeducao());
        };
        if (monthlyIR) {
            if (GetUtilizaDeducoesPrev())
                AddDeducoes();
            // AddIRRF
            n.Branco();
            n.AddBaseValorTitulo(H | Bd, "RETENÇÕES DE IRRF");
            // Three sources for the same rows. The company node uses the report's own income tax
            // members. An establishment node with no eSocial establishment loaded shows the
            // payroll against "*". Any other node compares the two establishment objects. The rows
            // pass precisa as false, so they appear even when zero.
            if (total) {
                n.AddBaseValor(0, "Colaboradores", false, FBaseTotalIRRFTolvoColab, FValorTotalIRRFTolvoColab,
                               FBaseColabESocialIRRF, FValorColabESocialIRRF);
                n.AddBaseValor(0, "Contribuintes", false, FBaseTotalIRRFTolvoContrib, FValorTotalIRRFTolvoContrib,
                               FBaseContribESocialIRRF, FValorContribESocialIRRF);
                n.AddBaseValor(0, "Autônomos", false, FBaseTotalIRRFTolvoAutonomo, FValorTotalIRRFTolvoAutonomo,
                               FBaseAutonomoESocialIRRF, FValorAutonomoESocialIRRF);
                // The row for residents abroad is the exception: it appears only when some base or
                // value is above zero.
                if (FBaseTotalIRRFTolvoExterior > Currency() || FValorTotalIRRFTolvoExterior > Currency() ||
                    FBaseExteriorESocialIRRF > Currency() || FValorExteriorESocialIRRF > Currency())
                    n.AddBaseValor(0, "Residente no exterior", false, FBaseTotalIRRFTolvoExterior,
                                   FValorTotalIRRFTolvoExterior, FBaseExteriorESocialIRRF, FValorExteriorESocialIRRF);
                n.AddValor(H | Bd, "Total", false, FValorTotalIRRF, FTotalValorESocialIRRF);
            } else if (FEstabelecimentosESocial.empty()) {
                n.AddBaseValorSemValoresESocial(0, "Colaboradores", false, prEstabTolvo.FBaseTolvoColabIRRF,
                                                prEstabTolvo.FValoresColabIRRF);
                n.AddBaseValorSemValoresESocial(0, "Contribuintes", false, prEstabTolvo.FBaseTolvoContribIRRF,
                                                prEstabTolvo.FValoresContribIRRF);
                n.AddBaseValorSemValoresESocial(0, "Autônomos", false, prEstabTolvo.FBaseTolvoAutonomoIRRF,
                                                prEstabTolvo.FValoresAutonomoIRRF);
                if (prEstabTolvo.FBaseTolvoExteriorIRRF > Currency() || prEstabTolvo.FValoresExteriorIRRF > Currency())
                    n.AddBaseValorSemValoresESocial(0, "Residente no exterior", false,
                                                    prEstabTolvo.FBaseTolvoExteriorIRRF,
                                                    prEstabTolvo.FValoresExteriorIRRF);
                n.AddValorText(H | Bd, "Total", FormataValor(prEstabTolvo.FValoresTotalIRRF), "*", "*");
            } else {
                n.AddBaseValor(0, "Colaboradores", false, prEstabTolvo.FBaseTolvoColabIRRF,
                               prEstabTolvo.FValoresColabIRRF, prEstabESocial.FBaseESocialColabIRRF,
                               prEstabESocial.FValoresESocialColabIRRF);
                n.AddBaseValor(0, "Contribuintes", false, prEstabTolvo.FBaseTolvoContribIRRF,
                               prEstabTolvo.FValoresContribIRRF, prEstabESocial.FBaseESocialContribIRRF,
                               prEstabESocial.FValoresESocialContribIRRF);
                n.AddBaseValor(0, "Autônomos", false, prEstabTolvo.FBaseTolvoAutonomoIRRF,
                               prEstabTolvo.FValoresAutonomoIRRF, prEstabESocial.FBaseESocialAutonomoIRRF,
                               prEstabESocial.FValoresESocialAutonomoIRRF);
                // The first two tests read the same report members the company node prints, so a
                // foreign amount there brings this row into an establishment node even if its own
                // figures are zero.
                if (FBaseExteriorESocialIRRF > Currency() || FValorExteriorESocialIRRF > Currency() ||
                    prEstabTolvo.FBaseTolvoExteriorIRRF > Currency() || prEstabTolvo.FValoresExteriorIRRF > Currency())
                    n.AddBaseValor(0, "Residente no exterior", false, prEstabTolvo.FBaseTolvoExteriorIRRF,
                                   prEstabTolvo.FValoresExteriorIRRF, prEstabESocial.FBaseESocialExteriorIRRF,
                                   prEstabESocial.FValoresESocialExteriorIRRF);
                n.AddValor(H | Bd, "Total", false, prEstabTolvo.FValoresTotalIRRF,
                           prEstabESocial.FValoresESocialTotalIRRF);
            }
        }
        if (comContrib) {
            if (!GetUtilizaDeducoesPrev())
                AddDeducoes();
            // Follows the pattern of the insured section: compared where eSocial's company-level
            // figures apply, "*" elsewhere.
            auto AddOutrosCreditos = [&] {
                n.Branco();
                n.AddLinhaTitulo(H | Bd, "OUTROS CRÉDITOS");
                if (wEstabESocialTotais) {
                    n.AddValor(0, "Suspensão", true, prEstabTolvo.FBaseSuspensao, wEstabESocialTotais->FBaseSuspensao);
                    n.AddValor(H | Bd, "Total", true, FValorTotalOutrosCreditosTolvo,
                               wEstabESocialTotais->GetTotalOutrosCreditos());
                } else {
                    n.AddValorText(0, "Suspensão", FormataValor(prEstabTolvo.FBaseSuspensao), "*", "*");
                    n.AddValorText(H | Bd, "Total", FormataValor(FValorTotalOutrosCreditosTolvo), "*", "*");
                }
            };
            if (!FValorTotalOutrosCreditosTolvo.IsZero() || !prEstabESocial.GetTotalOutrosCreditos().IsZero())
                AddOutrosCreditos();
        }
        // Taken once for the totals below, which add the PIS to the amount to collect.
        const Currency pisT = prEstabTolvo.FValorTotalPis.FValorPisTolvo,
                       pisE = prEstabESocial.FValorTotalPis.FValorPisESocial;
        if (FModeloTotalizador <= 1 && !F5011Vazio) {
            // AddTotalContribPrev
            n.Branco();
            if (wEstabESocialTotais) {
                // Restarts the count, since AddValor has already counted rows in the detail
                // sections above; only the rows of this summary matter for the subtotal.
                n.wContaLinhaTotal = 0;
                n.AddLinhaTitulo(Bd | T, "TOTAL CONTRIBUIÇÃO PREVIDENCIÁRIA");
                n.AddValor(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS", true, FValorTotalSeguradosTolvo,
                           wEstabESocialTotais->GetTotalSegurados());
                n.AddValor(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL", true, FValorTotalPatronalTolvo,
                           wEstabESocialTotais->GetTotalValorPatronal());
                n.AddValor(H, "CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS", true, FValorTotalOutrasEntidadesTolvo,
                           wEstabESocialTotais->GetTotalValorOutrasEntidadesFundos());
                if (GetUtilizaComercializacaoRuralTolvo())
                    n.AddValor(H, "COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", true, FTotalComercializacaoRuralTolvo,
                               FTotalComercializacaoESocial);
                n.AddValor(H, "TERCEIROS OUTROS", true, FValorTotalTerceirosOutrosTolvo,
                           wEstabESocialTotais->FOutrasEntidades);
                // When set, the deductions are listed here and also taken off the subtotal. When
                // not set, they are listed further down, after the income tax total.
                const bool ded = GetUtilizaDeducoesPrev();
                if (ded)
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, wEstabESocialTotais->GetTotalDeducao());
                // The payroll's and eSocial's social-security totals (deductions taken off when asked).
                auto GetSomaTotalContribPrev = [&](Currency &prTolvo, Currency &prESocial, bool prDeducoes) {
                    // Both sums take the same four parts. With 100.00 insured, 200.00 employer,
                    // 50.00 other entities and 10.00 other third parties the result is 360.00;
                    // with deductions of 30.00 to take off it is 330.00.
                    prESocial = wEstabESocialTotais->GetTotalSegurados() +
                                wEstabESocialTotais->GetTotalValorPatronal() +
                                wEstabESocialTotais->GetTotalValorOutrasEntidadesFundos() +
                                wEstabESocialTotais->FOutrasEntidades;
                    prTolvo = FValorTotalSeguradosTolvo + FValorTotalPatronalTolvo + FValorTotalOutrasEntidadesTolvo +
                              FValorTotalTerceirosOutrosTolvo;
                    // The same condition decides whether the rural sales row is shown, so the
                    // subtotal agrees with the rows above it.
                    if (GetUtilizaComercializacaoRuralTolvo()) {
                        prESocial += FTotalComercializacaoESocial;
                        prTolvo += FTotalComercializacaoRuralTolvo;
                    }
                    if (prDeducoes) {
                        prESocial -= wEstabESocialTotais->GetTotalDeducao();
                        prTolvo -= FValorTotalDeducaoTolvo;
                    }
                };
                Currency st, se;
                GetSomaTotalContribPrev(st, se, ded);
                // With a single row the subtotal would only repeat it, hence the count above one.
                // The rest asks for something beyond social security in the node: PIS past its
                // start reference, or an income tax total above zero, where the payroll's own
                // total counts only in model 0.
                if (n.wContaLinhaTotal > 1 &&
                    ((prEstabTolvo.FTemPis && FReferencia > cRefINICIOPIS()) || FTotalValorESocialIRRF > Currency() ||
                     (FTotalTolvoIRRF > Currency() && FModeloTotalizador == 0)))
                    n.AddValor(H | Bd, "Total", false, st, se);
            } else {
                // The establishment view when company-level figures do not apply. Insured
                // contributions and other third parties show "*", while the employer, entity and
                // rural amounts come from this establishment.
                n.AddLinhaTitulo(Bd | T, "TOTAL DO ESTABELECIMENTO");
                n.AddValorText(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS", FormataValor(FValorTotalSeguradosTolvo), "*",
                               "*");
                n.AddValor(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL", true, FValorTotalPatronalTolvo,
                           prEstabESocial.GetTotalValorPatronal());
                n.AddValor(H, "CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS", true, FValorTotalOutrasEntidadesTolvo,
                           prEstabESocial.GetTotalValorOutrasEntidadesFundos());
                if (GetUtilizaComercializacaoRuralTolvo())
                    n.AddValor(H, "COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", true, FTotalComercializacaoRuralTolvo,
                               prEstabESocial.FComercializacaoRural);
                n.AddValorText(H, "TERCEIROS OUTROS", FormataValor(FValorTotalTerceirosOutrosTolvo), "*", "*");
                if (GetUtilizaDeducoesPrev())
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, prEstabESocial.GetTotalDeducao());
            }
        }
        auto AddTotalPIS = [&] {
            n.Branco();
            n.AddLinhaTitulo(Bd | T, "TOTAL PIS/PASEP - FOLHA DE SALÁRIOS");
            n.AddValor(H, std::string(FFechamentoMensal ? "8301-02" : "8301-22") + " - Pis sobre folha (1%)", true,
                       pisT, pisE);
            // Closes the section with a blank row when no income tax total will follow, that is,
            // in model 1 or an annual closing.
            if (FModeloTotalizador == 1 || !FFechamentoMensal)
                n.Branco();
        };
        // Establishment nodes without company-level figures skip this section; their PIS row is
        // written further down, next to the other credits.
        if (prEstabTolvo.FTemPis && wEstabESocialTotais && FReferencia >= cRefINICIOPIS())
            AddTotalPIS();
        if (monthlyIR) {
            // AddTotalDeducoesIRRF
            const std::string prEstabTolvoDesc =
                FModeloTotalizador == 0 ? "RETENÇÃO DE IRRF" : "TOTAL DE RETENÇÕES DE IRRF";
            if (FModeloTotalizador == 2)
                n.Branco();
            if (wEstabESocialTotais) {
                // The heading and the closing blank row of model 0 depend on this, so that they
                // are not written around a row AddValor leaves out when both amounts are zero.
                const bool tem = FTotalValorESocialIRRF > Currency() || FValorTotalIRRF > Currency();
                if (FModeloTotalizador == 0) {
                    n.Branco();
                    if (tem)
                        n.AddLinhaTitulo(Bd | T, "TOTAL DE RETENÇÕES DE IRRF");
                }
                n.AddValor(H, prEstabTolvoDesc, true, FValorTotalIRRF, FTotalValorESocialIRRF);
                if (FModeloTotalizador == 0 && tem)
                    n.Branco();
            } else
                n.AddValorText(H, prEstabTolvoDesc, FormataValor(FTotalGrupoTolvoIRRF), "*", "*");
        }
        if (FModeloTotalizador <= 1 && !F5011Vazio) {
            // AddTotalContribPrevOutrosCreditos
            if (wEstabESocialTotais) {
                // The other half of the choice made in the summary above: with
                // GetUtilizaDeducoesPrev() true the deductions were already listed there.
                if (!GetUtilizaDeducoesPrev())
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, wEstabESocialTotais->GetTotalDeducao());
                n.AddValor(H, "OUTROS CRÉDITOS", true, FValorTotalOutrosCreditosTolvo,
                           wEstabESocialTotais->GetTotalOutrosCreditos());
            } else {
                n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, prEstabESocial.GetTotalDeducao());
                n.AddValorText(H, "OUTROS CRÉDITOS", FormataValor(FValorTotalOutrosCreditosTolvo), "*", "*");
                if (FReferencia >= cRefINICIOPIS())
                    n.AddValor(H, "PIS/PASEP - FOLHA DE SALÁRIOS", true, pisT, pisE);
            }
        }
        // AddTotalARecolher
        if (wEstabESocialTotais)
            n.AddValor(Bd | T, "TOTAL A RECOLHER", false, FValorTotalRecolherTolvo + FValorTotalIRRF + pisT,
                       FValorTotalRecolherESocial + FTotalValorESocialIRRF + pisE);
        else {
            // Model 1 leaves the payroll's income tax out of the amount to collect; the other
            // models add GetTotalIRRF() to the contributions and the PIS.
            if (FModeloTotalizador == 1)
                n.AddValor(H, "TOTAL A RECOLHER", false, FValorTotalRecolherTolvo + pisT,
                           prEstabESocial.FValoresESocialTotalIRRF + pisE);
            else if (!prEstabESocial.FValoresESocialTotalIRRF.IsZero() || FModeloTotalizador == 0)
                n.AddValor(H, "TOTAL A RECOLHER", false, prEstabTolvo.GetTotalIRRF() + FValorTotalRecolherTolvo + pisT,
                           prEstabESocial.FValoresESocialTotalIRRF + pisE);
            else
                n.AddValorText(H, "TOTAL A RECOLHER",
                               FormataValor(prEstabTolvo.GetTotalIRRF() + FValorTotalRecolherTolvo + pisT), "*", "*");
            // Explains the asterisks, so it belongs only to nodes written without eSocial's
            // company-level figures.
            n.Branco();
            n.AddLinha(0, "* Valores não detalhados por estabelecimento pelo eSocial");
            if (FApresentaInfoSemEvtS5012)
                n.AddLinha(Bd, "* Somente valores de IRRF do sistema! Sem evento S-5012.");
        }
        // Only the payroll's estimate is shown, with the eSocial and difference columns left
        // empty.
        if (!FValorReembolsoTolvo.IsZero() && wEstabESocialTotais)
            n.AddValorText(H, "VALOR ESTIMADO PARA REEMBOLSO", FormataValor(FValorReembolsoTolvo), "", "");
        if (GetUtilizaDeducoesPrev()) {
            n.Branco();
            // The notice is split because the joined text would not fit the 200 characters of
            // BDTITULO. The difference style serves here only to make the text stand out, so a row
            // with BDDIFFERENCE set is not necessarily a mismatch.
            for (const char *l : {"Conforme a IN RFB 2055/2021, desde 09/2023 as deduções de salário-família ",
                                  "e maternidade não são abatidas automaticamente do IRRF. ",
                                  "O valor estimado para reembolso exibido no sistema é calculado com base nos ",
                                  "valores da folha e pode divergir do eCAC por haver outras compensações; ",
                                  "eventuais créditos devem ser solicitados via Per/DcompWeb."})
                n.AddLinha(Estilo(TTipoLinha::tlDifference), l);
        }
    };

    // A negative index means the company node does not exist yet.
    int empresa = -1;
    try {
        // FOrdemEstab sets the order of the nodes, while the map only supplies the data. A key
        // with no entry in the map is skipped.
        for (const std::string &k : FOrdemEstab) {
            auto i = FEstabelecimentosTolvo.find(k);
            if (i == FEstabelecimentosTolvo.end())
                continue;
            const TEstabelecimentoTolvo &et = *i->second;
            // eSocial's establishments are looked up under the prefix "4.". Without a match the
            // default establishment stands in, so the payroll's node is still written.
            const TEstabelecimento *es = FEstabelecimentoPadrao.get();
            if (auto j = FEstabelecimentosESocial.find("4." + et.FNrInscricao); j != FEstabelecimentosESocial.end())
                es = j->second.get();
            // The company node is created with the first establishment found and takes its name,
            // so the order of FOrdemEstab also decides the caption of the root.
            if (empresa < 0)
                empresa = tree.Add(std::to_string(et.FCodEmpresa) + " - " + et.FNome);
            // The first non-zero code names the kind of establishment: branch, tomador, SCP, and
            // the head office when there is none.
            const std::string rotulo = et.FCodFilial    ? "(Filial) " + std::to_string(et.FCodFilial)
                                       : et.FCodTomador ? "(Tomador) " + std::to_string(et.FCodTomador)
                                       : et.FCodSCP     ? "(SCP) " + std::to_string(et.FCodSCP)
                                                        : "(Matriz) " + std::to_string(et.FCodEmpresa);
            const int no = tree.AddChild(empresa, rotulo + " - " + et.FNome);
            pMontaConsulta(no, et, *FEstabelecimentoPadrao, *es, false, false);
        }
        TEstabelecimentoTolvo total, desconto;
        // Adds up every establishment in the map, including those FOrdemEstab does not list. The
        // name comes from an establishment without a branch code; if there are several, the last
        // in map order prevails.
        for (const auto &[k, e] : FEstabelecimentosTolvo) {
            total.Soma(FModeloTotalizador, *e, false);
            if (e->FCodFilial == 0) {
                total.CopiaCadastro(*e);
                total.FNome = e->FNome;
            }
        }
        // The entries of FDescEstabelecimento are added up separately and go to pMontaConsulta as
        // its second establishment; the child nodes pass the default one there.
        for (const auto &[k, e] : FDescEstabelecimento)
            desconto.Soma(FModeloTotalizador, *e, false);
        // With no establishment node written, the root is created here from the company code, so
        // the totals still have a node to belong to.
        if (empresa < 0)
            empresa = tree.Add(std::to_string(FCodEmp) + " - " + total.FNome);
        // Written last although its tree index is lower than its children's: it relies on the
        // total of all establishments and on the registration data copied while the children were
        // built. Readers must go by BDNODE, not by the order of the records.
        pMontaConsulta(empresa, total, desconto, *FTotalEstabelecimentoESocial, true, false);
    } catch (...) {
        // Leaves the same state as a normal end, with the payroll establishments released and the
        // progress display closed, and then passes the exception on.
        FEstabelecimentosTolvo.clear();
        StatusProcesso().Termina();
        throw;
    }
    // Only now may the map be emptied, because the nodes were built from references to its
    // entries.
    FEstabelecimentosTolvo.clear();
    StatusProcesso().Avanca(100, "");
    StatusProcesso().Termina();
}

} // namespace folha
