// The consultation of the reconciliation: a node for the company and one per payroll establishment, each
// with its lines (caption, six columns, four style flags) comparing the payroll with eSocial.
#include "esocial/uRelatorioTotalizador.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uCheckTreeView.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/jovconn/uControleNomeSistema.h"

namespace folha {

namespace {

constexpr TSetTipoLinha H = Estilo(TTipoLinha::tlHighlight), Bd = Estilo(TTipoLinha::tlBold),
                        T = Estilo(TTipoLinha::tlTotal);

std::string Sistema(const std::string &s) { return TControleNomeSistema::getTextoSubstituindoSistema(s); }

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
    Node(TRelatorio &prR, TDAOFactory &prD, int prNo) : r(prR), d(prD), no(prNo) { r.FLinha = 0; }

    void AddLinha(TSetTipoLinha s, const std::string &t, std::initializer_list<std::string> c = {}) {
        d.Append();
        d.FieldByName("BDNODE") = Variant(no + 1);
        d.FieldByName("BDLINHA") = Variant(r.FLinha);
        d.FieldByName("BDTITULO") = Variant(t);
        int k = 1;
        for (const std::string &x : c)
            d.FieldByName("BDCAMPO0" + std::to_string(k++)) = Variant(x);
        for (; k <= 6; ++k)
            d.FieldByName("BDCAMPO0" + std::to_string(k)) = Variant(std::string());
        d.FieldByName("BDHIGHLIGHT") = Variant(TemEstilo(s, TTipoLinha::tlHighlight));
        d.FieldByName("BDBOLD") = Variant(TemEstilo(s, TTipoLinha::tlBold));
        d.FieldByName("BDDIFFERENCE") = Variant(TemEstilo(s, TTipoLinha::tlDifference));
        d.FieldByName("BDTOTAL") = Variant(TemEstilo(s, TTipoLinha::tlTotal));
        d.Post();
        ++r.FLinha;
    }
    void Branco() { AddLinha(0, ""); }
    void AddBaseValorTitulo(TSetTipoLinha s, const std::string &t) {
        AddLinha(s, t,
                 {Sistema("Base #SISTEMA#"), Sistema("Valor #SISTEMA#"), "Base eSocial", "Valor eSocial",
                  "Diferença base", "Diferença valor"});
    }
    void AddLinhaTitulo(TSetTipoLinha s, const std::string &t) {
        AddLinha(s, t, {"", Sistema("Valor #SISTEMA#"), "", "Valor eSocial", "", "Diferença valor"});
    }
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
    void AddBaseValorSemValoresESocial(TSetTipoLinha s, const std::string &t, bool precisa, Currency pb, Currency pv) {
        if (precisa && pv.IsZero())
            return;
        AddLinha(s, t, {FormataValor(pb), FormataValor(pv), "*", "*", "*", "*"});
    }
    void AddValor(TSetTipoLinha s, const std::string &t, bool precisa, Currency pv, Currency ev) {
        if (precisa && pv.IsZero() && ev.IsZero())
            return;
        s |= TRelatorio::GetTemDiferenca(pv, ev);
        AddLinha(s, t, {"", FormataValor(pv), "", FormataValor(ev), "", FormataValor(pv - ev)});
        ++wContaLinhaTotal;
    }
    void AddValorText(TSetTipoLinha s, const std::string &t, const std::string &a, const std::string &b,
                      const std::string &c) {
        AddLinha(s, t, {"", a, "", b, "", c});
    }

    int wContaLinhaTotal = 0;

private:
    TRelatorio &r;
    TDAOFactory &d;
    int no;
};

} // namespace

void TRelatorio::MostraConsulta(checktree::TCheckTreeView &prTreeView, TDAOFactory &prDataSet) {
    pFimProcessoCons(prTreeView, prDataSet);
}

void TRelatorio::pFimProcessoCons(checktree::TCheckTreeView &tree, TDAOFactory &d) {
    const std::string competencia =
        FFechamentoMensal ? fFormataReferencia(FReferencia) : std::to_string(FReferencia / 100);
    tree.Clear();
    d.EsvaziaLinhas();
    for (const auto &[k, e] : FEstabelecimentosESocial)
        FTotalEstabelecimentoESocial->Soma(FModeloTotalizador, *e, true);
    const bool monthlyIR = FFechamentoMensal && (FModeloTotalizador == 0 || FModeloTotalizador == 2);
    const bool comContrib = FModeloTotalizador != 2 && !F5011Vazio;

    // One node of lines (pMontaConsulta).
    auto pMontaConsulta = [&](int no, const TEstabelecimentoTolvo &et, const TEstabelecimentoTolvo &desc,
                              const TEstabelecimento &es, bool total) {
        Node n(*this, d, no);
        const TEstabelecimento *wEstabESocialTotais =
            total ? &es : (FEstabelecimentosESocial.size() == 1 ? FTotalEstabelecimentoESocial.get() : nullptr);
        pSetaVariaveisEstabTolvo(et, desc);
        pSetaVariaveisEstabEsocial(wEstabESocialTotais ? *wEstabESocialTotais : es);
        // AddDescricaoEmpresa
        const int cod = et.FCodFilial ? et.FCodFilial : et.FCodTomador ? et.FCodTomador : FCodEmp;
        n.AddLinha(Bd, total ? "TOTAL GERAL" : std::to_string(cod) + " - " + et.FNome, {"COMPETÊNCIA:", competencia});
        if (!total) {
            // AddDadosEmpresa
            n.AddLinha(H | Bd, "DADOS DA EMPRESA/ESTABELECIMENTO", {Sistema("#SISTEMA#"), "eSocial"});
            const bool caepf = FClassTribTolvo == "21" || FClassTribTolvo == "22";
            n.AddLinha(Bd, TipoDocumentoToStr(TCNPJ_CPF_CEI_CAEPF_JOV::GetTipoDocumento(et.FNrInscricao, caepf)) +
                               ": " +
                               TCNPJ_CPF_CEI_CAEPF_JOV::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(et.FNrInscricao, caepf));
            const bool rural = FClassTribTolvo == "21" || FClassTribTolvo == "22";
            if (FModeloTotalizador <= 1 && !et.FCriandoEstabApartirdo5012) {
                if (et.FCodFilial == 0)
                    FTotalEstabelecimentoESocial->CopiaCadastro(es);
                if (et.IsMatriz())
                    n.AddLinha(0, "Classificação tributária", {FClassTribTolvo, FClassTribESocial});
                n.AddLinha(
                    GetTemDiferenca(et.FCNAE, es.FCNAE), "RAT (%)",
                    {StringReplace(et.FCNAE.ToString(2), ".", ","), StringReplace(es.FCNAE.ToString(2), ".", ",")});
                const Currency eFap = rural ? et.FFAP : es.FFAP;
                n.AddLinha(rural ? 0 : GetTemDiferenca(et.FFAP, es.FFAP), "FAP (%)",
                           {Taxa(et.FFAP, et.FFAP), Taxa(eFap, et.FFAP)});
                const Currency ra = et.FPatronal.FRAT.FPercentual, ea = rural ? ra : es.FPatronal.FRAT.FPercentual;
                n.AddLinha(0, "RAT Ajustado (%)", {Taxa(ra, ra), Taxa(ea, ra)});
                n.AddLinha(et.FFPAS != es.FFPAS ? Estilo(TTipoLinha::tlDifference) : 0, "FPAS",
                           {std::to_string(et.FFPAS), std::to_string(es.FFPAS)});
            }
            // AddInformacoesAdicionais
            n.Branco();
            n.AddLinha(Bd, "INFORMAÇÕES ADICIONAIS");
            if (FModeloTotalizador <= 1 && !et.FCriandoEstabApartirdo5012) {
                if (FClassTribTolvo == "21" && FTipoCaepf == 1)
                    n.AddLinha(0, "Tipo de CAEPF: Contribuinte Individual");
                else if (FClassTribTolvo == "21" && FTipoCaepf == 2) {
                    n.AddLinha(0, "Tipo de CAEPF: Produtor Rural");
                    n.AddLinha(0, "Indicativo de tributação: " + FDescTribRur);
                } else if (FClassTribTolvo == "22")
                    n.AddLinha(0, "Tipo de CAEPF: Segurado especial");
                else {
                    if (!et.TipoEmpresa().empty()) {
                        if (!et.DescEnqFed().empty())
                            n.AddLinha(0, "Enquadramento federal", {et.DescEnqFed()});
                        n.AddLinha(0, "Simples", {EhOptante(et.SimplesGPS())});
                        if (!et.Anexos().empty())
                            n.AddLinha(0, "Anexo(s)", {et.Anexos()});
                    }
                    n.AddLinha(0, "Construtora", {FConstrutora ? "Sim" : "Não"});
                    n.AddLinha(0, "Cooperativa", {FCooperativa});
                    if (et.FParticipaPBM)
                        n.AddLinha(0, "Desoneração %", {FormataValor(et.FPercPBM)});
                    if (et.FParticipaAC)
                        n.AddLinha(0, "Concomitante mensal (%)", {FormataValor(et.FPercAC)});
                    if (et.FTemPis)
                        n.AddLinha(0, "PIS sobre a folha (%)", {"1,00"});
                }
            }
            if (monthlyIR) {
                n.AddLinha(0, "Pagamento da Folha", {et.GetInfoPagamentoEmp(FCodEmp, FReferencia, false)});
                n.AddLinha(0, "Pagamento da Folha do pró-labore", {et.GetInfoPagamentoEmp(FCodEmp, FReferencia, true)});
            }
        }
        const TPatronal &p = es.FPatronal;
        if (comContrib) {
            auto AddContribPrevSeg = [&] {
                n.Branco();
                n.AddLinhaTitulo(H | Bd, "CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS");
                if (wEstabESocialTotais) {
                    n.AddValor(0, "Colaboradores", true, FValorColaboradoresSeguradosTolvo,
                               wEstabESocialTotais->FColaboradoresSegurados);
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
                               FValorFunruralRatPFTolvo, es.FNotasFunruralPF.FBase, es.FNotasFunruralPF.FRat);
                n.AddBaseValor(0, "RAT aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralRatPJTolvo, es.FNotasFunruralPJ.FBase, es.FNotasFunruralPJ.FRat);
                n.AddBaseValor(0, "Patronal aquisição produtor rural PF", true, FBaseFunruralPFTolvo,
                               FValorFunruralPatronalPFTolvo, es.FNotasFunruralPF.FBase, es.FNotasFunruralPF.FPatronal);
                n.AddBaseValor(0, "Patronal aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralPatronalPJTolvo, es.FNotasFunruralPJ.FBase, es.FNotasFunruralPJ.FPatronal);
                n.AddValor(H | Bd, "Total", true, FValorTotalPatronalTolvo, es.GetTotalValorPatronal());
            };
            if (!FValorTotalPatronalTolvo.IsZero() || !es.GetTotalValorPatronal().IsZero())
                AddContribPrevPatronal();
            auto AddContribOutrasEntidadesFundos = [&] {
                n.Branco();
                n.AddBaseValorTitulo(H | Bd, "CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS");
                const TItemPatronalTerceiros &t = p.FTerceiros;
                const struct {
                    const char *rotulo;
                    Currency perc, tolvo, esocial;
                    int codigo;
                } entidades[] = {
                    {" Salário-Educação", FPercSalEducacaoTolvo, FValorSalEducacaoTolvo, t.FSalEdu,
                     t.FSalEduCodReceita},
                    {" Incra", FPercIncraTolvo, FValorIncraTolvo, t.FIncra, t.FIncraCodReceita},
                    {" Senai", FPercSenaiTolvo, FValorSenaiTolvo, t.FSenai, t.FSenaiCodReceita},
                    {" Sesi", FPercSesiTolvo, FValorSesiTolvo, t.FSesi, t.FSesiCodReceita},
                    {" Senac", FPercSenacTolvo, FValorSenacTolvo, t.FSenac, t.FSenacCodReceita},
                    {" Sesc", FPercSescTolvo, FValorSescTolvo, t.FSesc, t.FSescCodReceita},
                    {" Sebrae", FPercSebraeTolvo, FValorSebraeTolvo, t.FSebrae, t.FSebraeCodReceita},
                    {" DPC", FPercDpcTolvo, FValorDpcTolvo, t.FDpc, t.FDpcCodReceita},
                    {" Fundo Aeroviário", FPercFundoAeroviarioTolvo, FValorFundoAeroviarioTolvo, t.FFundoAeroviario,
                     t.FFundoAeroviarioCodReceita},
                    {" Senar", FPercSenarTolvo, FValorSenarTolvo, t.FSenar, t.FSenarCodReceita},
                    {" Sest", FPercSestTolvo, FValorSestTolvo, t.FSest, t.FSestCodReceita},
                    {" Senat", FPercSenatTolvo, FValorSenatTolvo, t.FSenat, t.FSenatCodReceita},
                    {" Sescoop", FPercSescoopTolvo, FValorSescoopTolvo, t.FSescoop, t.FSescoopCodReceita},
                };
                for (const auto &e : entidades)
                    n.AddBaseValor(0,
                                   fFormataCodigoReceita(e.codigo) + e.rotulo + " (" +
                                       StringReplace(e.perc.ToString(2), ".", ",") + "%)",
                                   true, FBaseTerceirosTolvo, e.tolvo, t.FBase, e.esocial);
                n.AddBaseValor(0, "Senar aquisição produtor rural PF", true, FBaseFunruralPFTolvo,
                               FValorFunruralPFSenarTolvo, es.FNotasFunruralPF.FBase, es.FNotasFunruralPF.FSenar);
                n.AddBaseValor(0, "Senar aquisição produtor rural PJ", true, FBaseFunruralPJTolvo,
                               FValorFunruralPJSenarTolvo, es.FNotasFunruralPJ.FBase, es.FNotasFunruralPJ.FSenar);
                n.AddValor(H | Bd, "Total", true, FValorTotalOutrasEntidadesTolvo,
                           es.GetTotalValorOutrasEntidadesFundos());
            };
            if (!FValorTotalOutrasEntidadesTolvo.IsZero() || !es.GetTotalValorOutrasEntidadesFundos().IsZero())
                AddContribOutrasEntidadesFundos();
            auto AddComercializacaoProducaoRural = [&] {
                n.Branco();
                n.AddLinhaTitulo(Bd | T, "COMERCIALIZAÇÃO DE PRODUÇÃO RURAL");
                n.AddValor(H, "TOTAL COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", true, FTotalComercializacaoRuralTolvo,
                           FTotalComercializacaoESocial);
            };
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
            if (!FValorTotalTerceirosOutrosTolvo.IsZero() || !es.GetTotalOutrasEntidades().IsZero())
                AddOutrosTerceiros();
        }
        if (comContrib && et.FTemPis && FReferencia >= cRefINICIOPIS()) {
            const TValoresPis &pp = et.FValorTotalPis, &pe = es.FValorTotalPis;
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
        auto AddDeducoes = [&] {
            if (FValorTotalDeducaoTolvo.IsZero() && es.GetTotalDeducao().IsZero())
                return;
            n.Branco();
            n.AddLinhaTitulo(H | Bd, "DEDUÇÕES");
            n.AddValor(0, "Salário Família", true, FValorSalFamiliaTolvo, es.FSalarioFamilia);
            n.AddValor(0, "Maternidade", true, FValorMaternidadeTolvo, es.FMaternidade);
            n.AddValor(H | Bd, "Total", true, FValorTotalDeducaoTolvo, es.GetTotalDeducao());
        };
        if (monthlyIR) {
            if (GetUtilizaDeducoesPrev())
                AddDeducoes();
            // AddIRRF
            n.Branco();
            n.AddBaseValorTitulo(H | Bd, "RETENÇÕES DE IRRF");
            if (total) {
                n.AddBaseValor(0, "Colaboradores", false, FBaseTotalIRRFTolvoColab, FValorTotalIRRFTolvoColab,
                               FBaseColabESocialIRRF, FValorColabESocialIRRF);
                n.AddBaseValor(0, "Contribuintes", false, FBaseTotalIRRFTolvoContrib, FValorTotalIRRFTolvoContrib,
                               FBaseContribESocialIRRF, FValorContribESocialIRRF);
                n.AddBaseValor(0, "Autônomos", false, FBaseTotalIRRFTolvoAutonomo, FValorTotalIRRFTolvoAutonomo,
                               FBaseAutonomoESocialIRRF, FValorAutonomoESocialIRRF);
                if (FBaseTotalIRRFTolvoExterior > Currency() || FValorTotalIRRFTolvoExterior > Currency() ||
                    FBaseExteriorESocialIRRF > Currency() || FValorExteriorESocialIRRF > Currency())
                    n.AddBaseValor(0, "Residente no exterior", false, FBaseTotalIRRFTolvoExterior,
                                   FValorTotalIRRFTolvoExterior, FBaseExteriorESocialIRRF, FValorExteriorESocialIRRF);
                n.AddValor(H | Bd, "Total", false, FValorTotalIRRF, FTotalValorESocialIRRF);
            } else if (FEstabelecimentosESocial.empty()) {
                n.AddBaseValorSemValoresESocial(0, "Colaboradores", false, et.FBaseTolvoColabIRRF,
                                                et.FValoresColabIRRF);
                n.AddBaseValorSemValoresESocial(0, "Contribuintes", false, et.FBaseTolvoContribIRRF,
                                                et.FValoresContribIRRF);
                n.AddBaseValorSemValoresESocial(0, "Autônomos", false, et.FBaseTolvoAutonomoIRRF,
                                                et.FValoresAutonomoIRRF);
                if (et.FBaseTolvoExteriorIRRF > Currency() || et.FValoresExteriorIRRF > Currency())
                    n.AddBaseValorSemValoresESocial(0, "Residente no exterior", false, et.FBaseTolvoExteriorIRRF,
                                                    et.FValoresExteriorIRRF);
                n.AddValorText(H | Bd, "Total", FormataValor(et.FValoresTotalIRRF), "*", "*");
            } else {
                n.AddBaseValor(0, "Colaboradores", false, et.FBaseTolvoColabIRRF, et.FValoresColabIRRF,
                               es.FBaseESocialColabIRRF, es.FValoresESocialColabIRRF);
                n.AddBaseValor(0, "Contribuintes", false, et.FBaseTolvoContribIRRF, et.FValoresContribIRRF,
                               es.FBaseESocialContribIRRF, es.FValoresESocialContribIRRF);
                n.AddBaseValor(0, "Autônomos", false, et.FBaseTolvoAutonomoIRRF, et.FValoresAutonomoIRRF,
                               es.FBaseESocialAutonomoIRRF, es.FValoresESocialAutonomoIRRF);
                if (FBaseExteriorESocialIRRF > Currency() || FValorExteriorESocialIRRF > Currency() ||
                    et.FBaseTolvoExteriorIRRF > Currency() || et.FValoresExteriorIRRF > Currency())
                    n.AddBaseValor(0, "Residente no exterior", false, et.FBaseTolvoExteriorIRRF,
                                   et.FValoresExteriorIRRF, es.FBaseESocialExteriorIRRF,
                                   es.FValoresESocialExteriorIRRF);
                n.AddValor(H | Bd, "Total", false, et.FValoresTotalIRRF, es.FValoresESocialTotalIRRF);
            }
        }
        if (comContrib) {
            if (!GetUtilizaDeducoesPrev())
                AddDeducoes();
            auto AddOutrosCreditos = [&] {
                n.Branco();
                n.AddLinhaTitulo(H | Bd, "OUTROS CRÉDITOS");
                if (wEstabESocialTotais) {
                    n.AddValor(0, "Suspensão", true, et.FBaseSuspensao, wEstabESocialTotais->FBaseSuspensao);
                    n.AddValor(H | Bd, "Total", true, FValorTotalOutrosCreditosTolvo,
                               wEstabESocialTotais->GetTotalOutrosCreditos());
                } else {
                    n.AddValorText(0, "Suspensão", FormataValor(et.FBaseSuspensao), "*", "*");
                    n.AddValorText(H | Bd, "Total", FormataValor(FValorTotalOutrosCreditosTolvo), "*", "*");
                }
            };
            if (!FValorTotalOutrosCreditosTolvo.IsZero() || !es.GetTotalOutrosCreditos().IsZero())
                AddOutrosCreditos();
        }
        const Currency pisT = et.FValorTotalPis.FValorPisTolvo, pisE = es.FValorTotalPis.FValorPisESocial;
        if (FModeloTotalizador <= 1 && !F5011Vazio) {
            // AddTotalContribPrev
            n.Branco();
            if (wEstabESocialTotais) {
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
                const bool ded = GetUtilizaDeducoesPrev();
                if (ded)
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, wEstabESocialTotais->GetTotalDeducao());
                Currency se = wEstabESocialTotais->GetTotalSegurados() + wEstabESocialTotais->GetTotalValorPatronal() +
                              wEstabESocialTotais->GetTotalValorOutrasEntidadesFundos() +
                              wEstabESocialTotais->FOutrasEntidades,
                         st = FValorTotalSeguradosTolvo + FValorTotalPatronalTolvo + FValorTotalOutrasEntidadesTolvo +
                              FValorTotalTerceirosOutrosTolvo;
                if (GetUtilizaComercializacaoRuralTolvo()) {
                    se += FTotalComercializacaoESocial;
                    st += FTotalComercializacaoRuralTolvo;
                }
                if (ded) {
                    se -= wEstabESocialTotais->GetTotalDeducao();
                    st -= FValorTotalDeducaoTolvo;
                }
                if (n.wContaLinhaTotal > 1 &&
                    ((et.FTemPis && FReferencia > cRefINICIOPIS()) || FTotalValorESocialIRRF > Currency() ||
                     (FTotalTolvoIRRF > Currency() && FModeloTotalizador == 0)))
                    n.AddValor(H | Bd, "Total", false, st, se);
            } else {
                n.AddLinhaTitulo(Bd | T, "TOTAL DO ESTABELECIMENTO");
                n.AddValorText(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS", FormataValor(FValorTotalSeguradosTolvo), "*",
                               "*");
                n.AddValor(H, "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL", true, FValorTotalPatronalTolvo,
                           es.GetTotalValorPatronal());
                n.AddValor(H, "CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS", true, FValorTotalOutrasEntidadesTolvo,
                           es.GetTotalValorOutrasEntidadesFundos());
                if (GetUtilizaComercializacaoRuralTolvo())
                    n.AddValor(H, "COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", true, FTotalComercializacaoRuralTolvo,
                               es.FComercializacaoRural);
                n.AddValorText(H, "TERCEIROS OUTROS", FormataValor(FValorTotalTerceirosOutrosTolvo), "*", "*");
                if (GetUtilizaDeducoesPrev())
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, es.GetTotalDeducao());
            }
        }
        auto AddTotalPIS = [&] {
            n.Branco();
            n.AddLinhaTitulo(Bd | T, "TOTAL PIS/PASEP - FOLHA DE SALÁRIOS");
            n.AddValor(H, std::string(FFechamentoMensal ? "8301-02" : "8301-22") + " - Pis sobre folha (1%)", true,
                       pisT, pisE);
            if (FModeloTotalizador == 1 || !FFechamentoMensal)
                n.Branco();
        };
        if (et.FTemPis && wEstabESocialTotais && FReferencia >= cRefINICIOPIS())
            AddTotalPIS();
        if (monthlyIR) {
            // AddTotalDeducoesIRRF
            const std::string desc = FModeloTotalizador == 0 ? "RETENÇÃO DE IRRF" : "TOTAL DE RETENÇÕES DE IRRF";
            if (FModeloTotalizador == 2)
                n.Branco();
            if (wEstabESocialTotais) {
                const bool tem = FTotalValorESocialIRRF > Currency() || FValorTotalIRRF > Currency();
                if (FModeloTotalizador == 0) {
                    n.Branco();
                    if (tem)
                        n.AddLinhaTitulo(Bd | T, "TOTAL DE RETENÇÕES DE IRRF");
                }
                n.AddValor(H, desc, true, FValorTotalIRRF, FTotalValorESocialIRRF);
                if (FModeloTotalizador == 0 && tem)
                    n.Branco();
            } else
                n.AddValorText(H, desc, FormataValor(FTotalGrupoTolvoIRRF), "*", "*");
        }
        if (FModeloTotalizador <= 1 && !F5011Vazio) {
            // AddTotalContribPrevOutrosCreditos
            if (wEstabESocialTotais) {
                if (!GetUtilizaDeducoesPrev())
                    n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, wEstabESocialTotais->GetTotalDeducao());
                n.AddValor(H, "OUTROS CRÉDITOS", true, FValorTotalOutrosCreditosTolvo,
                           wEstabESocialTotais->GetTotalOutrosCreditos());
            } else {
                n.AddValor(H, "DEDUÇÕES", true, FValorTotalDeducaoTolvo, es.GetTotalDeducao());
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
            if (FModeloTotalizador == 1)
                n.AddValor(H, "TOTAL A RECOLHER", false, FValorTotalRecolherTolvo + pisT,
                           es.FValoresESocialTotalIRRF + pisE);
            else if (!es.FValoresESocialTotalIRRF.IsZero() || FModeloTotalizador == 0)
                n.AddValor(H, "TOTAL A RECOLHER", false, et.GetTotalIRRF() + FValorTotalRecolherTolvo + pisT,
                           es.FValoresESocialTotalIRRF + pisE);
            else
                n.AddValorText(H, "TOTAL A RECOLHER", FormataValor(et.GetTotalIRRF() + FValorTotalRecolherTolvo + pisT),
                               "*", "*");
            n.Branco();
            n.AddLinha(0, "* Valores não detalhados por estabelecimento pelo eSocial");
            if (FApresentaInfoSemEvtS5012)
                n.AddLinha(Bd, "* Somente valores de IRRF do sistema! Sem evento S-5012.");
        }
        if (!FValorReembolsoTolvo.IsZero() && wEstabESocialTotais)
            n.AddValorText(H, "VALOR ESTIMADO PARA REEMBOLSO", FormataValor(FValorReembolsoTolvo), "", "");
        if (GetUtilizaDeducoesPrev()) {
            n.Branco();
            for (const char *l : {"Conforme a IN RFB 2055/2021, desde 09/2023 as deduções de salário-família ",
                                  "e maternidade não são abatidas automaticamente do IRRF. ",
                                  "O valor estimado para reembolso exibido no sistema é calculado com base nos ",
                                  "valores da folha e pode divergir do eCAC por haver outras compensações; ",
                                  "eventuais créditos devem ser solicitados via Per/DcompWeb."})
                n.AddLinha(Estilo(TTipoLinha::tlDifference), l);
        }
    };

    int empresa = -1;
    try {
        for (const std::string &k : FOrdemEstab) {
            auto i = FEstabelecimentosTolvo.find(k);
            if (i == FEstabelecimentosTolvo.end())
                continue;
            const TEstabelecimentoTolvo &et = *i->second;
            const TEstabelecimento *es = FEstabelecimentoPadrao.get();
            if (auto j = FEstabelecimentosESocial.find("4." + et.FNrInscricao); j != FEstabelecimentosESocial.end())
                es = j->second.get();
            if (empresa < 0)
                empresa = tree.Add(std::to_string(et.FCodEmpresa) + " - " + et.FNome);
            const std::string rotulo = et.FCodFilial    ? "(Filial) " + std::to_string(et.FCodFilial)
                                       : et.FCodTomador ? "(Tomador) " + std::to_string(et.FCodTomador)
                                       : et.FCodSCP     ? "(SCP) " + std::to_string(et.FCodSCP)
                                                        : "(Matriz) " + std::to_string(et.FCodEmpresa);
            const int no = tree.AddChild(empresa, rotulo + " - " + et.FNome);
            pMontaConsulta(no, et, *FEstabelecimentoPadrao, *es, false);
        }
        TEstabelecimentoTolvo total, desconto;
        for (const auto &[k, e] : FEstabelecimentosTolvo) {
            total.Soma(FModeloTotalizador, *e, false);
            if (e->FCodFilial == 0) {
                total.CopiaCadastro(*e);
                total.FNome = e->FNome;
            }
        }
        for (const auto &[k, e] : FDescEstabelecimento)
            desconto.Soma(FModeloTotalizador, *e, false);
        if (empresa < 0)
            empresa = tree.Add(std::to_string(FCodEmp) + " - " + total.FNome);
        pMontaConsulta(empresa, total, desconto, *FTotalEstabelecimentoESocial, true);
    } catch (...) {
        FEstabelecimentosTolvo.clear();
        StatusProcesso().Termina();
        throw;
    }
    FEstabelecimentosTolvo.clear();
    StatusProcesso().Avanca(100, "");
    StatusProcesso().Termina();
}

} // namespace folha
