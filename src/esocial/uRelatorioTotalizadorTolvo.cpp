// The payroll side of the reconciliation: one establishment per head office, branch, service taker and
// SCP from the payroll summary's GPS per establishment, the IRRF records of the month per establishment
// and CPF, the DIRBI row of the month's payroll relief, and the per-establishment variables both outputs
// print.
#include "esocial/uRelatorioTotalizador.h"

#include "foundation/uFichaIRRFMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "reports/uClientDataSet.h"

#include <memory>

namespace folha {

namespace {

std::string SoDigitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

int ComoInteiro(const std::string &s) {
    int64_t n = 0;
    return TextToInt64(Trim(s), n) ? int(n) : 0;
}

//! A column of a data set, or the empty value when the set has no such column.
Variant Campo(TDAOFactory &d, std::string_view n) { return d.FindField(n) >= 0 ? d.FieldByName(n).Value() : Variant(); }
Currency M(TDAOFactory &d, std::string_view n) { return Campo(d, n).AsCurrency(); }
int I(TDAOFactory &d, std::string_view n) { return Campo(d, n).AsInteger(); }
std::string S(TDAOFactory &d, std::string_view n) { return Campo(d, n).AsString(); }
bool B(TDAOFactory &d, std::string_view n) {
    const Variant v = Campo(d, n);
    if (v.Type() == VarType::Text)
        return SameText(Trim(v.AsString()), "TRUE") || Trim(v.AsString()) == "1";
    return !v.IsNull() && v.AsBoolean();
}

//! Brazil's code in the country table, as the registrations store it (105 when the table names no Brazil,
//! as the registration imports do).
int CodigoPaisBrasil() {
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODPAIS from TPAIS where upper(trim(BDDESCPAIS)) = 'BRASIL'");
    return q->IsEmpty() ? 105 : (q->First(), I(*q, "BDCODPAIS"));
}

//! Whether the worker lives in Brazil: country 30, or Brazil's code of the country table, or none (a
//! registration with no country is a Brazilian one, as the registrations store an empty country as Brazil).
bool ResidenteNoBrasil(TDAOFactory &d, int prCodigoBrasil) {
    const Variant v = Campo(d, "BDCODPAISRES");
    const int pais = v.IsNull() ? 0 : v.AsInteger();
    return pais == 0 || pais == 30 || pais == prCodigoBrasil;
}

//! The SCP of which the company is the partnership (its head company), or 0.
int VerificaSCP5012(const std::string &prCodEmp) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMP from TEMPRESAS_SCP where BDCODEMPSCP = " + prCodEmp);
    return q->IsEmpty() ? 0 : (q->First(), I(*q, "BDCODEMP"));
}

} // namespace

std::string TextoCooperativa(const std::string &prValor) {
    const std::string v = UpperCase(Trim(prValor));
    const int n = v == "TRUE"                       ? 1
                  : v == "FALSE"                    ? 0
                  : v.empty()                       ? -1
                  : ComoInteiro(v) == 0 && v != "0" ? -1
                                                    : ComoInteiro(v);
    switch (n) {
    case 0:
        return "Não";
    case 1:
        return "De trabalho";
    case 2:
        return "De produção";
    case 3:
        return "Outras";
    default:
        return "Não informado";
    }
}

bool TRelatorio::getUtilizaGPSAntiga() {
    if (FCacheGPSAntiga == -1) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select COALESCE(BDGPSANTIGA," + QuotedStr("FALSE") +
                       ") BDGPSANTIGA from QRH_BASE_TATUALIZACAOBASE where BDCODCLI = 0");
        FCacheGPSAntiga = !q->IsEmpty() && B(*q, "BDGPSANTIGA") ? 0 : 1;
    }
    return FCacheGPSAntiga == 0;
}

void TRelatorio::pMontaEstabelecimentosTolvo(int /*prTipoCalculo*/) {
    FOrdemEstab.clear();
    F5011Vazio = false;
    bool wCriandoEstabApartirdo5012 = false;
    Currency wTotalAC, wTotalPBM, wTotalGrupo;
    std::string wOrdem, wCodEmp;
    TEstabelecimentoTolvo *wEstabelecimentoAtual = nullptr;
    if (FNomeFormDono == "frProcessoExportacaoTotalS5011CSV")
        FModeloTotalizador = 1;
    const std::string ref = std::to_string(FReferencia);

    auto SetaDadosEmpresa = [&](TDAOFactory &d) {
        wCodEmp = std::to_string(I(d, "BDCODFILIAL") >= 1 ? I(d, "BDCODFILIAL") : I(d, "Codigo_Empresa"));
        TSQLMGR::Emprestimo q;
        q->SetCompentencia(FReferencia);
        q->CommandText("select ESOCIAL.BDCODCLATRI, EMP.BDCODESTAB, EMP.BDTIPOCAEPF, TRIB.BDDESCTRIBRUR, "
                       "TRIB.BDCODTRIBRUR from TEMPRESAS EMP left join VW_QRHF_BASE_TEMPESOCIAL ESOCIAL on "
                       "(ESOCIAL.BDCODEMP = coalesce(EMP.BDCODMATRIZ, EMP.BDCODEMP)) left join VW_QRHF_BASE_TEMPGPS Z "
                       "on (Z.BDCODEMP = EMP.BDCODEMP) left join TTRIBUTACAO_RURAL TRIB on (TRIB.BDCODTRIBRUR = "
                       "Z.BDCODTRIBRUR) where EMP.BDCODEMP = " +
                       wCodEmp);
        q->First();
        FClassTribTolvo = S(*q, "BDCODCLATRI");
        FCodTribRur = I(*q, "BDCODTRIBRUR");
        FDescTribRur = S(*q, "BDDESCTRIBRUR");
        FTipoCaepf = I(*q, "BDTIPOCAEPF");
        FCodEstab = S(*q, "BDCODESTAB");
        q->CommandText("select first 1 BDESCOOPERATIVA, BDESCONSTRUTORA from QRHF_BASE_TEMPESOCIAL where BDCODEMP = " +
                       wCodEmp + "and BDREFEMP <= " + ref + " order by BDREFEMP desc");
        q->First();
        FCooperativa = TextoCooperativa(S(*q, "BDESCOOPERATIVA"));
        FConstrutora = B(*q, "BDESCONSTRUTORA");
        const int classe = ComoInteiro(FClassTribTolvo);
        FNrInscricao = SoDigitos(classe == 21 || classe == 22 ? FCodEstab : S(d, "Inscricao_Estabelecimento"));
        FNome = S(d, "BDNOMEMP");
        wOrdem = (I(d, "BDCODFILIAL") != 0   ? "1."
                  : I(d, "Cod_Tomador") != 0 ? "2."
                  : I(d, "Codigo_SCP") != 0  ? "3."
                                             : "0.") +
                 FNrInscricao;
    };

    auto CriaEstabelecimentoAtual = [&](TDAOFactory &d) {
        auto novo = std::make_unique<TEstabelecimentoTolvo>();
        novo->FNrInscricao = FNrInscricao;
        novo->FNome = FNome;
        if ((FModeloTotalizador == 0 || FModeloTotalizador == 1) && !wCriandoEstabApartirdo5012) {
            novo->FCriandoEstabApartirdo5012 = false;
            novo->FCodEmpresa = I(d, "Codigo_Empresa");
            novo->FCodFilial = I(d, "BDCODFILIAL");
            novo->FCodSCP = I(d, "Codigo_SCP");
            novo->FCodTomador = I(d, "Cod_Tomador");
            if (novo->FCodTomador != 0)
                novo->FNome = S(d, "BDNOMETOM");
            const bool antiga = getUtilizaGPSAntiga();
            novo->FCNAE = M(d, antiga ? "BDPERCRATCAD" : "BDPERCRATCAD5011");
            novo->FFAP = M(d, antiga ? "BDPERCFAPCAD" : "BDPERCFAPCAD5011");
            novo->FPatronal.FRAT.FPercentual = M(d, antiga ? "BDPERCRAT" : "BDPERCRAT5011");
            novo->FFPAS = I(d, "BDCODFPAS");
            novo->SetTipoEmpresa(S(d, "BDTIPOEMPRESA"));
        } else {
            novo->FCriandoEstabApartirdo5012 = true;
            if (!S(d, "BDCODMATRIZ").empty() && I(d, "BDCODMATRIZ") != I(d, "BDCODEMP")) {
                novo->FCodEmpresa = I(d, "BDCODMATRIZ");
                novo->FCodFilial = I(d, "BDCODEMP");
            } else {
                novo->FCodEmpresa = I(d, "BDCODEMP");
                novo->FCodFilial = 0;
            }
            if (I(d, "BDCODLOT") != 0)
                novo->FCodTomador = I(d, "BDCODTPCC");
            if (novo->FCodTomador != 0)
                novo->FNome = S(d, "BDNOMETOM");
            novo->SetTipoEmpresa("");
        }
        wEstabelecimentoAtual = novo.get();
        FOrdemEstab.insert(wOrdem);
        FEstabelecimentosTolvo.emplace(wOrdem, std::move(novo));
    };

    // B. The GPS rows per establishment.
    if (FModeloTotalizador != 2 && FClientEstabelecimento) {
        TClientDataSet &d = *FClientEstabelecimento;
        d.First();
        if (d.RecordCount() < 1)
            F5011Vazio = true;
        const int refPis = cRefINICIOPIS();
        for (; !d.Eof(); d.Next()) {
            FNrInscricao.clear();
            FClassTribTolvo.clear();
            wOrdem.clear();
            SetaDadosEmpresa(d);
            if (FNrInscricao.empty())
                continue;
            if (auto i = FEstabelecimentosTolvo.find(wOrdem); i != FEstabelecimentosTolvo.end())
                wEstabelecimentoAtual = i->second.get();
            else
                CriaEstabelecimentoAtual(d);
            // IncluiACPBM
            wEstabelecimentoAtual->FParticipaPBM = B(d, "BDPARTICIPAPBM");
            wEstabelecimentoAtual->FParticipaAC = B(d, "BDPARTICIPAAC");
            wEstabelecimentoAtual->FPercPBM = M(d, "BDPERCPBM");
            wEstabelecimentoAtual->FPercAC = M(d, "BDPERCAC");
            wTotalAC += M(d, "BDVALAC") + M(d, "BDVALAC13R");
            wTotalPBM += M(d, "BDVALPBM") + M(d, "BDVALPBM13R");
            // IncluiPis: the company has PIS on payroll in force (from 202301, a fixed month).
            wEstabelecimentoAtual->FTemPis = false;
            if (FReferencia >= 202301) {
                TSQLMGR::Emprestimo q;
                q->CommandText(
                    "select max(EMP.BDCODEMP) BDCODEMP, IMP.BDCODIMP from TEMPRESAS EMP join TEMPRESAIMPOSTO "
                    "IMP on IMP.BDCODEMP = EMP.BDCODEMP and (IMP.BDREFFIMIMP is null or (IMP.BDREFFIMIMP >= " +
                    ref + ")) and (IMP.BDREFEMP <= " + ref +
                    ")"
                    "join TIMPOSTO IMPO on IMPO.BDCODIMP = IMP.BDCODIMP and IMPO.BDDOCARRECADACAO = 1 and "
                    "IMPO.BDCODSIS = 2 and IMPO.BDCODTIPIMP = 6  "
                    "where EMP.BDCODEMP = " +
                    std::to_string(FCodEmp) + "group by BDCODIMP ");
                wEstabelecimentoAtual->FTemPis = q->RecordCount() > 0;
            }
            // IncluiSegurados
            if (FReferencia >= refPis) {
                wEstabelecimentoAtual->FValorTotalPis.FValorBasePisTolvo += M(d, "BDBASEPIS5011");
                wEstabelecimentoAtual->FValorTotalPis.FValorPisTolvo += M(d, "BDVALORPIS5011");
            }
            wEstabelecimentoAtual->FColaboradoresSegurados += M(d, "BDSEGFUN");
            wEstabelecimentoAtual->FEmpregadoresSegurados += M(d, "BDSEGPRO");
            wEstabelecimentoAtual->FAutonomos += M(d, "BDSEGAUT");
            wTotalGrupo = M(d, "BDSEGFUN") + M(d, "BDSEGPRO") + M(d, "BDSEGAUT");
            FTotalSeguradosTolvo += wTotalGrupo;
            FTotalGeralTolvo += wTotalGrupo;
            // IncluiDeducao
            const Currency salFam = M(d, "BDSALFAM"), salMat = M(d, "BDSALMATERNIDADE");
            wEstabelecimentoAtual->FSalarioFamilia += salFam;
            wEstabelecimentoAtual->FMaternidade += salMat;
            wEstabelecimentoAtual->FTotalAPagar -= salFam + salMat;
            FTotalSalarioFamiliaTolvo += salFam;
            FTotalMaternidadeTolvo += salMat;
            FTotalGeralTolvo -= salFam + salMat;
            // IncluiTerceirosOutros: the GPS's other entities are all its third parties; those the FPAS's
            // entities and the FPAS value carry are counted with them below, "Terceiros outros" keeps the rest.
            // (the old GPS's route counts its FPAS value here, the new one under the FPAS below).
            Currency outras = M(d, "BDVALOUTENTIDADES");
            for (const char *e :
                 {"bdliqsaledu", "bdliqincra", "bdliqsenai", "bdliqsesc", "bdliqsebrae", "bdliqdpc", "bdliqfunaero",
                  "bdliqsenar", "bdliqsest", "bdliqsenat", "bdliqsescoop", "bdliqsenac", "bdliqsesi"})
                outras -= M(d, e);
            if (!getUtilizaGPSAntiga())
                outras -= M(d, "bdvalorfpas");
            if (outras < Currency())
                outras = Currency();
            wEstabelecimentoAtual->FOutrasEntidades += outras;
            FTotalTerceirosOutrosTolvo += outras;
            FTotalGeralTolvo += outras;
            // The five employer lines.
            const bool ac = B(d, "BDPARTICIPAAC"), pbm = B(d, "BDPARTICIPAPBM");
            auto linha = [&](TItemPatronal &l, Currency base, Currency valor) {
                l.FBase += base;
                wTotalGrupo = valor;
                l.FValorComPercentual += wTotalGrupo;
                wEstabelecimentoAtual->FTotalAPagar += wTotalGrupo;
                FTotalPatronalTolvo += wTotalGrupo;
                FTotalGeralTolvo += wTotalGrupo;
            };
            // The five employer lines: base less the simplified regime's and the inverse concomitant
            // activity's; the value less the relief, plus the re-burden.
            auto IncluiPatronalColaboradores = [&] {
                Currency v = M(d, "BDVALFUNEMP");
                if (ac)
                    v -= M(d, "BDVALACCOLINV");
                if (pbm)
                    v = v - M(d, "BDVALPBMCOL") - M(d, "BDVALPBMCOL13R") + M(d, "BDVALREONERACAOCOL");
                linha(wEstabelecimentoAtual->FPatronal.FColaboradores,
                      M(d, "BDBASEFUN") - M(d, "BDBASEFUNSN") - M(d, "BDBASECALCACINV_COL"), v);
            };
            auto IncluiPatronalEmpregadores = [&] {
                linha(wEstabelecimentoAtual->FPatronal.FEmpregadores,
                      M(d, "BDBASEPRO") - M(d, "BDBASEPROSN") - M(d, "BDBASECALCACINV_PRO"),
                      M(d, "BDVALPROEMP") - M(d, "BDVALACPROINV") - M(d, "BDVALPBMPRO") + M(d, "BDVALREONERACAOPRO"));
            };
            auto IncluiPatronalAutonomos = [&] {
                linha(wEstabelecimentoAtual->FPatronal.FAutonomos,
                      M(d, "BDBASEAUT") - M(d, "BDBASEAUTSN") - M(d, "BDBASECALCACINV_AUT"),
                      M(d, "BDVALAUTEMP") - M(d, "BDVALACAUTINV") - M(d, "BDVALPBMAUT") + M(d, "BDVALREONERACAOAUT"));
            };
            auto IncluiPatronalRat = [&] {
                linha(wEstabelecimentoAtual->FPatronal.FRAT,
                      M(d, "BDBASERAT") - M(d, "BDBASERATSN") - M(d, "BDBASECALCACINV_RAT"),
                      M(d, "BDVALORRAT") - (ac ? M(d, "BDVALACRATINV") : Currency()));
            };
            auto IncluiPatronalRatApo = [&] {
                linha(wEstabelecimentoAtual->FPatronal.FRATAposentadoria,
                      M(d, "BDBASERATAPO") - M(d, "BDBASECALCACINV_RATAPO"),
                      M(d, "BDVALORRATAPO") - M(d, "BDVALACRATAPOINV"));
            };
            IncluiPatronalColaboradores();
            IncluiPatronalEmpregadores();
            IncluiPatronalAutonomos();
            IncluiPatronalRat();
            IncluiPatronalRatApo();
            // IncluiPatronalTerceiros
            TItemPatronalTerceiros &t = wEstabelecimentoAtual->FPatronal.FTerceiros;
            t.FBase += M(d, "BDBASEFPAS");
            wTotalGrupo = Currency();
            using T = TItemPatronalTerceiros;
            static constexpr std::pair<Currency T::*, const char *> entidades[] = {
                {&T::FSalEdu, "bdliqsaledu"},
                {&T::FIncra, "bdliqincra"},
                {&T::FSenai, "bdliqsenai"},
                {&T::FSesc, "bdliqsesc"},
                {&T::FSebrae, "bdliqsebrae"},
                {&T::FDpc, "bdliqdpc"},
                {&T::FFundoAeroviario, "bdliqfunaero"},
                {&T::FSenar, "bdliqsenar"},
                {&T::FSest, "bdliqsest"},
                {&T::FSenat, "bdliqsenat"},
                {&T::FSescoop, "bdliqsescoop"},
                {&T::FSenac, "bdliqsenac"},
                {&T::FSesi, "bdliqsesi"}};
            for (const auto &[campo, coluna] : entidades) {
                t.*campo += M(d, coluna);
                wTotalGrupo += M(d, coluna);
            }
            // The entity rates: the rate the law sets for the entity under the row's FPAS, not a sum over the
            // rows of the key (three rows of salário-educação are still 2.5 %, not 7.5 %). A row that owes the
            // entity sets it; one that does not (its third-party code leaves the entity out) keeps the rate of
            // the rows that do, as the summary's GPS takes the rates over.
            static constexpr std::pair<Currency T::*, const char *> taxas[] = {
                {&T::FPercSalEdu, "bdsaledu"},  {&T::FPercIncra, "bdincra"}, {&T::FPercSenai, "bdsenai"},
                {&T::FPercSesi, "bdsesi"},      {&T::FPercSenac, "bdsenac"}, {&T::FPercSesc, "bdsesc"},
                {&T::FPercSebrae, "bdsebrae"},  {&T::FPercDpc, "bddpc"},     {&T::FPercFundoAeroviario, "bdfunaero"},
                {&T::FPercSenar, "bdsenar"},    {&T::FPercSest, "bdsest"},   {&T::FPercSenat, "bdsenat"},
                {&T::FPercSescoop, "bdsescoop"}};
            for (const auto &[campo, coluna] : taxas)
                if (const Currency taxa = M(d, coluna); !taxa.IsZero())
                    t.*campo = taxa;
            // The old GPS's procedure copies its FPAS value into the other entities' field read above
            // (BDVALOUTENTIDADES): added here too it would be counted twice.
            if (!getUtilizaGPSAntiga()) {
                t.FValorFPAS += M(d, "bdvalorfpas");
                wTotalGrupo += M(d, "bdvalorfpas");
            }
            FTotalOutrasEntidadesEFundosTolvo += wTotalGrupo;
            wEstabelecimentoAtual->FTotalAPagar += wTotalGrupo;
            FTotalGeralTolvo += wTotalGrupo;
            // IncluiComercializacaoRural: the whole rural query, once.
            const int classe = ComoInteiro(FClassTribTolvo);
            if ((classe == 21 || classe == 22) && (FTipoCaepf == 2 || FTipoCaepf == 3) && FDAOGPSFunRural) {
                Currency s;
                for (FDAOGPSFunRural->First(); !FDAOGPSFunRural->Eof(); FDAOGPSFunRural->Next())
                    s += M(*FDAOGPSFunRural, "valcampo06") + M(*FDAOGPSFunRural, "valcampo09") +
                         M(*FDAOGPSFunRural, "bdvaloracu") + M(*FDAOGPSFunRural, "bdvalacuterc") +
                         M(*FDAOGPSFunRural, "bdvalrat");
                wEstabelecimentoAtual->FComercializacaoRural = s;
                FTotalComercializacaoRuralTolvo += s;
                FTotalGeralTolvo += s;
            }
        }
        // GravaDadosDIRBI
        TSQLMGR::Emprestimo q;
        if (FFechamentoMensal)
            q->CommandText("UPDATE OR INSERT INTO QRH_EMP_TPBMDIRB(BDCODEMP, BDREF, BDVALPBM, BDVALAC) VALUES(" +
                               std::to_string(FCodEmp) + "," + ref + "," + wTotalPBM.ToString(4) + "," +
                               wTotalAC.ToString(4) + ") MATCHING (BDCODEMP, BDREF)",
                           TExecuteAs::eaExecute);
        else
            q->CommandText("UPDATE OR INSERT INTO QRH_EMP_TPBMDIRB(BDCODEMP, BDREF, BDVALPBM13) VALUES(" +
                               std::to_string(FCodEmp) + "," + ref + "," + wTotalPBM.ToString(4) +
                               ") MATCHING (BDCODEMP, BDREF)",
                           TExecuteAs::eaExecute);
    }

    // C. The IRRF rows of the month.
    if ((FModeloTotalizador == 0 || FModeloTotalizador == 2) && FFechamentoMensal) {
        wTotalGrupo = Currency();
        if (!FEstabelecimento5012MGR)
            FEstabelecimento5012MGR = TFichaIRRFMGR::CreateMgr(FDonoDados ? FDonoDados.get() : FOwner, false);
        TFichaIRRFMGR *d = FEstabelecimento5012MGR;
        // The IRRF of the payments of the month (the S-5002 counts a payment in its month of payment).
        d->Select_Consulta5012(FCodEmp, 0, FReferencia, FFechamentoMensal);
        const int brasil = CodigoPaisBrasil();
        for (d->First(); !d->Eof(); d->Next()) {
            // SetaDadosEmpresa5012
            const int tpcc = I(*d, "BDCODTPCC"), tipoTom = I(*d, "BDTIPOTOM");
            // A company whose head office is itself is a head office.
            const bool semMatriz = S(*d, "BDCODMATRIZ").empty() || I(*d, "BDCODMATRIZ") == I(*d, "BDCODEMP");
            const bool matriz = semMatriz && !(tpcc > 0 && (tipoTom == 0 || tipoTom == 2));
            wCodEmp = S(*d, "BDCODEMP");
            FClassTribTolvo = S(*d, "BDCODCLATRI");
            FTipoCaepf = I(*d, "BDTIPOCAEPF");
            FCodEstab = S(*d, "BDCODESTAB");
            FCooperativa = TextoCooperativa(S(*d, "BDESCOOPERATIVA"));
            FConstrutora = B(*d, "BDESCONSTRUTORA");
            const int classe = ComoInteiro(FClassTribTolvo);
            if (classe == 21 || classe == 22)
                FNrInscricao = SoDigitos(FCodEstab);
            else
                FNrInscricao = SoDigitos(tpcc != 0 && I(*d, "BDCODLOT") == 1 ? S(*d, "BDCNPJTOM") : S(*d, "BDCNPJEMP"));
            FNome = S(*d, "BDNOMEMP");
            std::string kind = "0.";
            if (!matriz) {
                if (tipoTom == 0 || tipoTom == 2)
                    kind = "2.";
                else
                    kind = VerificaSCP5012(wCodEmp) != 0 ? "3." : "1.";
            }
            wOrdem = kind + FNrInscricao;
            if (FNrInscricao.empty())
                continue;
            if (auto i = FEstabelecimentosTolvo.find(wOrdem); i != FEstabelecimentosTolvo.end())
                wEstabelecimentoAtual = i->second.get();
            else {
                wCriandoEstabApartirdo5012 = true;
                CriaEstabelecimentoAtual(*d);
                wCriandoEstabApartirdo5012 = false;
            }
            const Currency V = M(*d, "BDVALIRFIR"), Bs = M(*d, "BDBASEIRFIR");
            if (FDIFIRRF_Individual)
                FDIFIRRF_Individual->AddValorTolvo(I(*d, "BDCODEMP"), I(*d, "BDCODCOL"), I(*d, "BDCODAUTONOMO") > 0,
                                                   S(*d, "BDCPFCOL"), Bs, V);
            // IncluiIRRF
            const int G = I(*d, "BDCODGRUPOCLA"), K = I(*d, "BDCODCLA");
            const bool exterior = I(*d, "BDTRIBUTACAOEXTERIOR") > 0;
            Currency contado;
            if (G == 1 || G == 4 || G == 5 || G == 8 || G == 10 || (G == 3 && K == 34) || (G == 9 && K == 20)) {
                contado = V;
                wEstabelecimentoAtual->FValoresColabIRRF += V;
                FValorTotalIRRFTolvoColab += V;
                wEstabelecimentoAtual->FBaseTolvoColabIRRF += Bs;
                FBaseTotalIRRFTolvoColab += Bs;
            } else if ((G == 2 || G == 12) && !exterior) {
                contado = V;
                FValorTotalIRRFTolvoContrib += V;
                wEstabelecimentoAtual->FValoresContribIRRF += V;
                wEstabelecimentoAtual->FBaseTolvoContribIRRF += Bs;
                FBaseTotalIRRFTolvoContrib += Bs;
            } else if ((G == 2 || G == 12) ||
                       ((G == 11 || (G == 3 && K == 2) || K == 31) && !ResidenteNoBrasil(*d, brasil))) {
                contado = V;
                FValorTotalIRRFTolvoExterior += V;
                wEstabelecimentoAtual->FValoresExteriorIRRF += V;
                wEstabelecimentoAtual->FBaseTolvoExteriorIRRF += Bs;
                FBaseTotalIRRFTolvoExterior += Bs;
            } else if (G == 11 || (G == 3 && K == 2) || K == 31) {
                contado = V;
                wEstabelecimentoAtual->FValoresAutonomoIRRF += V;
                FValorTotalIRRFTolvoAutonomo += V;
                wEstabelecimentoAtual->FBaseTolvoAutonomoIRRF += Bs;
                FBaseTotalIRRFTolvoAutonomo += Bs;
            }
            wTotalGrupo += contado;
            wEstabelecimentoAtual->FValoresTotalIRRF =
                wEstabelecimentoAtual->FValoresColabIRRF + wEstabelecimentoAtual->FValoresContribIRRF +
                wEstabelecimentoAtual->FValoresExteriorIRRF + wEstabelecimentoAtual->FValoresAutonomoIRRF;
            wEstabelecimentoAtual->FBaseTolvoTotalIRRF =
                wEstabelecimentoAtual->FBaseTolvoColabIRRF + wEstabelecimentoAtual->FBaseTolvoContribIRRF +
                wEstabelecimentoAtual->FBaseTolvoExteriorIRRF + wEstabelecimentoAtual->FBaseTolvoAutonomoIRRF;
            FTotalTolvoIRRF = wTotalGrupo;
            wEstabelecimentoAtual->FTotalAPagar += contado;
            FTotalGeralTolvo += contado;
        }
    }
}

void TRelatorio::pSetaVariaveisEstabTolvo(const TEstabelecimentoTolvo &e, const TEstabelecimentoTolvo &x) {
    const TPatronal &p = e.FPatronal, &q = x.FPatronal;
    const TItemPatronalTerceiros &t = p.FTerceiros, &u = q.FTerceiros;
    FValorTotalSeguradosTolvo = e.GetTotalSegurados() - x.GetTotalSegurados();
    FValorColaboradoresSeguradosTolvo = e.FColaboradoresSegurados - x.FColaboradoresSegurados;
    FValorEmpregadoresSeguradosTolvo = e.FEmpregadoresSegurados - x.FEmpregadoresSegurados;
    FValorAutonomosSeguradosTolvo = e.FAutonomos - x.FAutonomos;
    FValorColabIRRFTolvo = e.FValoresColabIRRF;
    FValorContriIRRFTolvo = e.FValoresContribIRRF;
    FValorAutonomoIRRFTolvo = e.FValoresAutonomoIRRF;
    FBaseColabIRRFTolvo = e.FBaseTolvoColabIRRF;
    FBaseContribIRRFTolvo = e.FBaseTolvoContribIRRF;
    FBaseAutonomoIRRFTolvo = e.FBaseTolvoAutonomoIRRF;
    FValorTotalIRRF = FTotalTolvoIRRF;
    FValorTotalBasesIRRF = e.GetTotalBaseIRRF();
    FTotalGrupoTolvoIRRF = e.GetTotalIRRF();
    FBaseTotalPatronalTolvo = e.GetTotalBasePatronal() - x.GetTotalBasePatronal();
    FBasePatronalContrIndividualTolvo =
        p.FEmpregadores.FBase + p.FAutonomos.FBase - q.FEmpregadores.FBase - q.FAutonomos.FBase;
    FBasePatronalColaboradorTolvo = p.FColaboradores.FBase - q.FColaboradores.FBase;
    FBasePatronalRATTolvo = p.FRAT.FBase - q.FRAT.FBase;
    FBasePatronalRATAposentTolvo = p.FRATAposentadoria.FBase - q.FRATAposentadoria.FBase;
    FBaseFunruralPFTolvo = e.FNotasFunruralPF.FBase - x.FNotasFunruralPF.FBase;
    FBaseFunruralPJTolvo = e.FNotasFunruralPJ.FBase - x.FNotasFunruralPJ.FBase;
    FBaseTerceirosTolvo = t.FBase - u.FBase;
    FBaseTotalOutrasEntidadesTolvo = e.GetTotalBaseOutrasEntidadesFundos() - x.GetTotalBaseOutrasEntidadesFundos();
    FValorTotalPatronalTolvo = e.GetTotalValorPatronal() - x.GetTotalValorPatronal();
    FValorPatronalContrIndidualTolvo = p.GetPatronalEmpAjustado() + p.GetPatronalAutAjustado() -
                                       q.GetPatronalEmpAjustado() - q.GetPatronalAutAjustado();
    FValorPatronalColaboradorTolvo = p.GetPatronalColAjustado() - q.GetPatronalColAjustado();
    FValorPatronalRATTolvo = p.FRAT.FValorComPercentual - q.FRAT.FValorComPercentual;
    FValorPatronalRATAposentTolvo = p.FRATAposentadoria.FValorComPercentual - q.FRATAposentadoria.FValorComPercentual;
    FValorFunruralRatPFTolvo = e.FNotasFunruralPF.FRat - x.FNotasFunruralPF.FRat;
    FValorFunruralRatPJTolvo = e.FNotasFunruralPJ.FRat - x.FNotasFunruralPJ.FRat;
    FValorFunruralPatronalPFTolvo = e.FNotasFunruralPF.FPatronal - x.FNotasFunruralPF.FPatronal;
    FValorFunruralPatronalPJTolvo = e.FNotasFunruralPJ.FPatronal - x.FNotasFunruralPJ.FPatronal;
    FValorSalEducacaoTolvo = t.FSalEdu - u.FSalEdu;
    FValorIncraTolvo = t.FIncra - u.FIncra;
    FValorSenaiTolvo = t.FSenai - u.FSenai;
    FValorSesiTolvo = t.FSesi - u.FSesi;
    FValorSenacTolvo = t.FSenac - u.FSenac;
    FValorSescTolvo = t.FSesc - u.FSesc;
    FValorSebraeTolvo = t.FSebrae - u.FSebrae;
    FValorDpcTolvo = t.FDpc - u.FDpc;
    FValorFundoAeroviarioTolvo = t.FFundoAeroviario - u.FFundoAeroviario;
    FValorSenarTolvo = t.FSenar - u.FSenar;
    FValorSestTolvo = t.FSest - u.FSest;
    FValorSenatTolvo = t.FSenat - u.FSenat;
    FValorSescoopTolvo = t.FSescoop - u.FSescoop;
    FValorFPASTolvo = t.FValorFPAS - u.FValorFPAS;
    FValorFunruralPFSenarTolvo = e.FNotasFunruralPF.FSenar - x.FNotasFunruralPF.FSenar;
    FValorFunruralPJSenarTolvo = e.FNotasFunruralPJ.FSenar - x.FNotasFunruralPJ.FSenar;
    FValorTotalOutrasEntidadesTolvo = e.GetTotalValorOutrasEntidadesFundos() - x.GetTotalValorOutrasEntidadesFundos();
    FValorTotalAPagarTolvo = e.FTotalAPagar - x.FTotalAPagar;
    FValorTotalDeducaoTolvo = e.GetTotalDeducao() - x.GetTotalDeducao();
    FValorMaternidadeTolvo = e.FMaternidade - x.FMaternidade;
    FValorSalFamiliaTolvo = e.FSalarioFamilia - x.FSalarioFamilia;
    FValorTotalTerceirosOutrosTolvo = e.FOutrasEntidades - x.FOutrasEntidades;
    FValorTotalOutrosCreditosTolvo = e.GetTotalOutrosCreditos() - x.GetTotalOutrosCreditos();
    const Currency apuracao = e.GetTotalApuracao() - x.GetTotalApuracao();
    FValorReembolsoTolvo = apuracao < Currency() ? -apuracao : Currency();
    FValorTotalRecolherTolvo = apuracao < Currency() ? Currency() : apuracao;
    FPercSalEducacaoTolvo = t.FPercSalEdu;
    FPercIncraTolvo = t.FPercIncra;
    FPercSenaiTolvo = t.FPercSenai;
    FPercSesiTolvo = t.FPercSesi;
    FPercSenacTolvo = t.FPercSenac;
    FPercSescTolvo = t.FPercSesc;
    FPercSebraeTolvo = t.FPercSebrae;
    FPercDpcTolvo = t.FPercDpc;
    FPercFundoAeroviarioTolvo = t.FPercFundoAeroviario;
    FPercSenarTolvo = t.FPercSenar;
    FPercSestTolvo = t.FPercSest;
    FPercSenatTolvo = t.FPercSenat;
    FPercSescoopTolvo = t.FPercSescoop;
}

void TRelatorio::pSetaVariaveisEstabEsocial(const TEstabelecimento &prEstabEsocial) {
    const Currency t = prEstabEsocial.GetTotalApuracao();
    FValorReembolsoESocial = t < Currency() ? -t : Currency();
    FValorTotalRecolherESocial = t < Currency() ? Currency() : t;
}

void TRelatorio::Clear() {
    for (Currency *c :
         {&FTotalGeralTolvo, &FTotalSeguradosTolvo, &FTotalPatronalTolvo, &FTotalOutrasEntidadesEFundosTolvo,
          &FTotalComercializacaoRuralTolvo, &FTotalTolvoIRRF, &FTotalESocialIRRF})
        *c = Currency();
    FCodTribRur = 0;
    FClassTribTolvo = FClassTribESocial = FCodEstab = "0";
    FCooperativa.clear();
    FDescTribRur.clear();
    FConstrutora = false;
    PLimpaVariaveisEstab();
}

void TRelatorio::PLimpaVariaveisEstab() {
    for (Currency *c : {&FValorTotalSeguradosTolvo,
                        &FValorColaboradoresSeguradosTolvo,
                        &FValorEmpregadoresSeguradosTolvo,
                        &FValorAutonomosSeguradosTolvo,
                        &FValorColabIRRFTolvo,
                        &FValorContriIRRFTolvo,
                        &FValorAutonomoIRRFTolvo,
                        &FBaseColabIRRFTolvo,
                        &FBaseContribIRRFTolvo,
                        &FBaseAutonomoIRRFTolvo,
                        &FValorTotalIRRF,
                        &FValorTotalBasesIRRF,
                        &FTotalGrupoTolvoIRRF,
                        &FBaseTotalPatronalTolvo,
                        &FBasePatronalContrIndividualTolvo,
                        &FBasePatronalColaboradorTolvo,
                        &FBasePatronalRATTolvo,
                        &FBasePatronalRATAposentTolvo,
                        &FBaseFunruralPFTolvo,
                        &FBaseFunruralPJTolvo,
                        &FBaseTerceirosTolvo,
                        &FBaseTotalOutrasEntidadesTolvo,
                        &FValorTotalPatronalTolvo,
                        &FValorPatronalContrIndidualTolvo,
                        &FValorPatronalColaboradorTolvo,
                        &FValorPatronalRATTolvo,
                        &FValorPatronalRATAposentTolvo,
                        &FValorFunruralRatPFTolvo,
                        &FValorFunruralRatPJTolvo,
                        &FValorFunruralPatronalPFTolvo,
                        &FValorFunruralPatronalPJTolvo,
                        &FValorSalEducacaoTolvo,
                        &FValorIncraTolvo,
                        &FValorSenaiTolvo,
                        &FValorSesiTolvo,
                        &FValorSenacTolvo,
                        &FValorSescTolvo,
                        &FValorSebraeTolvo,
                        &FValorDpcTolvo,
                        &FValorFundoAeroviarioTolvo,
                        &FValorSenarTolvo,
                        &FValorSestTolvo,
                        &FValorSenatTolvo,
                        &FValorSescoopTolvo,
                        &FValorFPASTolvo,
                        &FValorFunruralPFSenarTolvo,
                        &FValorFunruralPJSenarTolvo,
                        &FValorTotalOutrasEntidadesTolvo,
                        &FValorTotalAPagarTolvo,
                        &FValorTotalDeducaoTolvo,
                        &FValorMaternidadeTolvo,
                        &FValorSalFamiliaTolvo,
                        &FValorTotalTerceirosOutrosTolvo,
                        &FValorTotalOutrosCreditosTolvo,
                        &FValorTotalRecolherTolvo,
                        &FValorReembolsoTolvo,
                        &FPercSalEducacaoTolvo,
                        &FPercIncraTolvo,
                        &FPercSenaiTolvo,
                        &FPercSesiTolvo,
                        &FPercSenacTolvo,
                        &FPercSescTolvo,
                        &FPercSebraeTolvo,
                        &FPercDpcTolvo,
                        &FPercFundoAeroviarioTolvo,
                        &FPercSenarTolvo,
                        &FPercSestTolvo,
                        &FPercSenatTolvo,
                        &FPercSescoopTolvo,
                        &FValorTotalRecolherESocial,
                        &FValorReembolsoESocial,
                        &FTotalTolvoIRRF})
        *c = Currency();
}

} // namespace folha
