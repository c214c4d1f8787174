// The SEFIP file: the field formatters, the door every finished line goes through, and the record
// writers of the header (00), company (10), worker (30), movement (32) and trailer (90) records, each a
// fixed-width line of 360 characters ending in "*", placed in its file by a sort key.
#include "foundation/uString_JOV.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "returns/caged/uRegistroCaged.h"
#include "returns/uControlRegistroGeral.h"
#include "returns/uExportacaoSefipCampos.h"
#include "returns/uExportacaoSefipDBMGR.h"
#include "returns/uSociosMGR.h"

#include <algorithm>
#include <cstdlib>

namespace folha {

using namespace sefip;

namespace {

// Fifteen digits, the width of the amount fields it goes into. It is written where an amount
// worked out as zero must still show as present, as in a 13th salary beside a remuneration
// reported as zero.
const std::string kUmCentavo = "000000000000001";

//! A phone field (its digits left-justified in blanks) that holds no number: blank or zeros.
bool SemTelefone(const std::string &prCampo) { return prCampo.find_first_not_of("0 ") == std::string::npos; }

//! DDMMYYYY as YYYYMMDD (for the sort keys).
std::string AnoMesDia(const std::string &ddmmaaaa) {
    // "05032009" gives "20090305", so keys compared as text fall in date order. A shorter value
    // becomes eight zeros, because the key must keep its width for the parts behind the date to
    // stay aligned.
    return ddmmaaaa.size() >= 8 ? ddmmaaaa.substr(4, 4) + ddmmaaaa.substr(2, 2) + ddmmaaaa.substr(0, 2) : "00000000";
}

//! An employee's row of the totals (0 to 3; 4 is a self-employed worker's): our totals write employees as 0.
bool EhEmpregado(int prTerc) { return prTerc >= 0 && prTerc <= 3; }

// For these payment codes records 30 and 32 carry the taker's registration, in the line as well as
// in the key, record 10 writes its centralisation digit as "0", and BasesInssRescindido filters by
// taker. A code added here changes all of these together.
const std::initializer_list<int> kTomadores = {130, 135, 150, 155, 211, 317, 337, 608};
// With these codes record 10 leaves the RAT and other-entities columns blank, and the header
// expects the social security indicator to be 3.
const std::initializer_list<int> kSoFGTS = {145, 307, 317, 327, 337, 345, 640, 660};
// The list above without 660. The header leaves the modality blank for these codes and reports an
// error when the deposit indicator is 1, so 660 still writes its modality and may be paid on time.
const std::initializer_list<int> kSemFGTSNoPrazo = {145, 307, 317, 327, 337, 345, 640};

} // namespace

// --- field formatting -------------------------------------------------------------------------------

std::string TExportacaoSefipDBMGR::fFormataInt(long long prInt, int prQtd, bool prBrancoQuandoZero) {
    // The blank form has the same width as the number, so the columns behind it do not move: a
    // zero asked for in 3 positions gives three blanks.
    if (prBrancoQuandoZero && prInt == 0)
        return Branco(prQtd);
    return TString_JOV::GetStrZero(prInt, prQtd);
}

// "A & B" becomes "A E B". The steps that replace or remove characters come before the padding
// because they change the length; a character dropped after the padding would pull the following
// columns to the left.
std::string TExportacaoSefipDBMGR::fFormataStr(const std::string &prStr, int prQtd) {
    std::string t = StringReplace(prStr, "&", "E");
    t = TString_JOV::GetTiraTodosSinais(t);
    t = TString_JOV::GetTiraAcentos(t);
    t = StringReplace(t, "+", "");
    t = StringReplace(t, "  ", " ");
    for (const char *c : {"'", "´", "`", "~", "^"})
        t = StringReplace(t, c, "");
    // The SEFIP program reads ASCII: a letter no accent table knows would shift every later column.
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
            t.end());
    // Pads with blanks on the right and cuts what exceeds prQtd, so a caller can join the result
    // to a record without measuring it.
    return TString_JOV::GetPreencheDireitaCortando(t, prQtd, ' ');
}

// Gives the rate as two digits with an implied decimal: 2 goes from "2.0000" to "2" and is filled
// to "20", 1.5 goes from "1.5000" to "1.5" and then "15". The zeros are stripped only when there
// is a decimal point, so that those of a whole number are not taken for decimals.
std::string TExportacaoSefipDBMGR::fFormataRAT(Currency prCurr) {
    std::string t = prCurr.ToString(4);
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0')
            t.pop_back();
        if (!t.empty() && t.back() == '.')
            t.pop_back();
    }
    t = StringReplace(t, ".", "");
    // A second decimal is cut, not rounded: 1.25 is "125" here and leaves as "12".
    t = t.substr(0, 2);
    return TString_JOV::GetPreencheDireita(t, 2, '0');
}

// The type is read from the length of the text as stored, punctuation included. A CPF written
// 000.000.000-00 has 14 characters and gives "3"; a CNPJ written 00.000.000/0000-00 has 18 and
// gives "1". Callers must therefore pass the registration with its mask: stripped to digits it
// would get another type.
std::string TExportacaoSefipDBMGR::ftipoInscricao(const std::string &prInsc) {
    const size_t n = prInsc.size();
    return n == 14 ? "3" : n == 15 ? "2" : n > 15 ? "1" : "0";
}

// A series that is filled in but worth zero gets the last non-zero digit of the card number in
// front. Number "0012340" with series "000" gives "4000". An empty series, or a number that is
// zero too, leaves the series as it came.
std::string TExportacaoSefipDBMGR::ConfiguraSerieCT(const std::string &prCTPS, const std::string &prSerieCT) {
    std::string r = prSerieCT;
    // The loop runs from the right and stops at the first digit found; the form i-- > 0 lets the
    // unsigned index reach position 0 without wrapping round.
    if (!prSerieCT.empty() && Inteiro(prSerieCT) == 0 && Inteiro(prCTPS) != 0)
        for (size_t i = prCTPS.size(); i-- > 0;)
            if (prCTPS[i] != '0') {
                r = std::string(1, prCTPS[i]) + r;
                break;
            }
    return r;
}

// A finished line goes to two places under the same key: a row of FClientExportacao and, when
// there is a set of generated files, FArqGerados. Records are added in the order they are worked
// out, not in file order, so the place of a line depends on prOrdem alone.
void TExportacaoSefipDBMGR::pAddRegistro(const std::string &prRegistro, const std::string &prOrdem, int prCodEmp) {
    FClientExportacao->Append();
    // Without generated files the row is kept under file code 0.
    FClientExportacao->FN("bdarq") = Variant(FArqGerados ? FArqGerados->CodArquivo() : 0);
    FClientExportacao->FN("bdordem") = Variant(prOrdem);
    FClientExportacao->FN("bdreg") = Variant(prRegistro);
    FClientExportacao->FN("bdinc") = Variant(std::string());
    FClientExportacao->FN("bdcontador") = Variant(ContadorInformado());
    FClientExportacao->FN("bdcodrec") = Variant(FCodRec);
    FClientExportacao->FN("bdmodalidade") = Variant(FModalidadeS);
    FClientExportacao->FN("bdCodEmp") = Variant(prCodEmp);
    FClientExportacao->Post();
    if (FArqGerados)
        FArqGerados->AddRegistroGravar(prOrdem, prRegistro, prCodEmp);
}

// Both forms have six digits. The 13th-salary competence is the year followed by "13", as in
// "200913"; other exports take the year and month that the block object gives for the payment
// code, as in "200903".
std::string TExportacaoSefipDBMGR::GetRefArquivo() {
    if (DecimoTerceiro())
        return S(FReferencia->Date().Year()) + "13";
    return S(GetObjBloqueioExpSefip()->GetCompetenciaExport(FCodRec, FReferencia)->AnoMes());
}

// --- the taker of the row ---------------------------------------------------------------------------

bool TExportacaoSefipDBMGR::Tomador13DaEmpresa(int prCodEmp) {
    if (!DecimoTerceiro())
        return false;
    TSQLMGR gps(nullptr);
    // The arithmetic moves the reference to December of its own year: 201411 / 100 * 100 + 12 is
    // 201412.
    gps.CommandText("SELECT * FROM SP_QRHF_BASE_EMPGPS_ATUAL(?, ?)",
                    {Variant(prCodEmp), Variant(FReferencia->AnoMes() / 100 * 100 + 12)});
    // An empty answer or a null apportionment gives false; a recorded value below 2 gives true.
    return !gps.IsEmpty() && !gps.FN("BDRATEIO13SAL").IsNull() && gps.FN("BDRATEIO13SAL").AsInteger() < 2;
}

// Leaves the row's taker in the shared FDadosTomador, which the record writers and Compensacao
// read, so this must run before they do. A centre and a taker type both of at least 1 select a
// taker; otherwise the company stands in as its own taker. The two cases have separate caches,
// which spare a query for each worker of the same taker.
void TExportacaoSefipDBMGR::pCarregaTomador(int prCodEmp, int prCodCentro, int prCodTPCC) {
    if (prCodCentro >= 1 && prCodTPCC >= 1) {
        auto it = FListaTomadorDados.find({prCodCentro, prCodTPCC});
        if (it == FListaTomadorDados.end()) {
            TDadosTomador t;
            t.FCodCentro = prCodCentro;
            t.FCodTomador = prCodTPCC;
            t.FTom13Emp = Tomador13DaEmpresa(prCodEmp);
            SetCompentencia(GetReferencia());
            TSQLMGR dao(nullptr);
            dao.CommandText(
                "select tom.BDCNPJTOM, tom.BDNOMETOM, tom.BDLOGRTOM, tom.BDENDTOM, tom.BDNUMCTOM, tom.BDBAITOM, "
                "tom.BDCEPTOM, coalesce(tom.BDCODGPS, '0') BDCODGPS, cid.BDNOMCID, cid.BDSIGLAUF, "
                "coalesce(tom.BDDADPERTOM, 0) BDDADPERTOM, tom.BDCODFPAS, coalesce(tom.BDSIMPLESGPSTOM, '0') "
                "BDSIMPLESGPSTOM, coalesce(cnae.BDTAXACNAE, tom.BDPERCRATTOM, 0) BDTAXACNAE, coalesce(tom.BDCODCNAE, "
                "'0') BDCODCNAE, coalesce(tom.BDTIPOTOM, 0) BDTIPOTOM, coalesce(tom.BDCODTERC, '0') BDCODTERC, "
                "tom.BDANEXOIV, coalesce(tom.BDDESONOBRA, 'FALSE') BDDESONOBRA from VW_TOMADORES_REF_ATU tom left "
                "outer join TCIDADE cid on (cid.BDCODCID = tom.BDCODCID) left outer join VW_TCNAE_REF cnae on "
                "(cnae.BDCODCNAE = tom.BDCODCNAE) where tom.bdcodcentro = ? and tom.bdcodtpcc = ?",
                {Variant(prCodCentro), Variant(prCodTPCC)});
            if (!dao.IsEmpty()) {
                t.Fcnpjtom = dao.FN("BDCNPJTOM").AsString();
                t.Fnometom = dao.FN("BDNOMETOM").AsString();
                t.FLOGRTOM = dao.FN("BDLOGRTOM").AsString();
                t.Fendtom = dao.FN("BDENDTOM").AsString();
                t.Fnumctom = dao.FN("BDNUMCTOM").AsString();
                t.Fbaitom = dao.FN("BDBAITOM").AsString();
                t.Fceptom = dao.FN("BDCEPTOM").AsString();
                t.Fcodgps = Inteiro(dao.FN("BDCODGPS").AsString());
                t.Fnomcid = dao.FN("BDNOMCID").AsString();
                t.Fsiglauf = dao.FN("BDSIGLAUF").AsString();
                t.FDadPerc = dao.FN("BDDADPERTOM").AsInteger();
                t.FCodFPas = dao.FN("BDCODFPAS").IsNull() ? 0 : dao.FN("BDCODFPAS").AsInteger();
                t.FSimples = Inteiro(dao.FN("BDSIMPLESGPSTOM").AsString());
                t.FPerTerc = dao.FN("BDTAXACNAE").AsCurrency();
                t.FCNAETom = Inteiro(dao.FN("BDCODCNAE").AsString());
                // Type 2 is folded into 1, the value the company branch below also uses.
                t.FTipoTom = dao.FN("BDTIPOTOM").AsInteger() == 2 ? 1 : dao.FN("BDTIPOTOM").AsInteger();
                t.FCodTerc = Inteiro(dao.FN("BDCODTERC").AsString());
                t.FAnexoIV = Verdade(dao.FN("BDANEXOIV"));
                t.FDesonTom = Verdade(dao.FN("BDDESONOBRA"));
                // Annex IV overrides the simple-tax option that was read from the registration, so
                // this has to follow both reads.
                if (t.FAnexoIV)
                    t.FSimples = 0;
            } else {
                // Without its registration only the name of the cost centre is known.
                t.FTom13Emp = false;
                TSQLMGR nome(nullptr);
                nome.CommandText("select BDNOMCTA from CENTROS_TPCC where BDCODCENTRO = ? and BDCODTPCC = ?",
                                 {Variant(prCodCentro), Variant(prCodTPCC)});
                if (!nome.IsEmpty())
                    t.Fnometom = nome.FN("BDNOMCTA").AsString();
            }
            // The entry is stored even when only the name, or nothing, was found, so an
            // unregistered centre costs its queries once.
            it = FListaTomadorDados.emplace(std::make_pair(prCodCentro, prCodTPCC), t).first;
        }
        FDadosTomador = it->second;
        return;
    }
    auto it = FListaTomadorEmpresa.find(prCodEmp);
    if (it == FListaTomadorEmpresa.end()) {
        TDadosTomador t;
        // This moves the shared FClientEmpresas to prCodEmp; code that holds a position in that
        // dataset has to reckon with it. If the company is not found, the entry keeps its initial
        // values apart from the two set below and is cached like that.
        if (FClientEmpresas->SearchKey("BDCODEMP", {Variant(prCodEmp)})) {
            t.Fcnpjtom = FClientEmpresas->FN("bdcnpjemp").AsString();
            t.Fnometom = FClientEmpresas->FN("BDNOMREDUZEMP").AsString();
            t.FLOGRTOM = FClientEmpresas->FN("bdlogremp").AsString();
            t.Fendtom = FClientEmpresas->FN("bdendemp").AsString();
            t.Fnumctom = FClientEmpresas->FN("bdnumemp").AsString();
            t.Fbaitom = FClientEmpresas->FN("bdbaiemp").AsString();
            t.Fceptom = FClientEmpresas->FN("bdcepemp").AsString();
            t.Fnomcid = FClientEmpresas->FN("bdnomcid").AsString();
            t.Fsiglauf = FClientEmpresas->FN("bdsiglauf").AsString();
            t.Fcodgps = Inteiro(FClientEmpresas->FN("bdcodgps").AsString());
            t.FCodFPas = FClientEmpresas->FN("BDCODFPAS").IsNull() ? 0 : FClientEmpresas->FN("BDCODFPAS").AsInteger();
            t.FSimples = Inteiro(FClientEmpresas->FN("bdsimplesgps").AsString());
            t.FPerTerc = FClientEmpresas->FN("bdtaxacnae").AsCurrency();
            t.FCNAETom = Inteiro(FClientEmpresas->FN("BDCODCNAE").AsString());
            t.FCodTerc = Inteiro(FClientEmpresas->FN("BDCODTERC").AsString());
            t.FDesonTom = Verdade(FClientEmpresas->FN("BDDESONTOMAEMP"));
        }
        // The company as its own taker has no percentage of its own; -1 sets it apart from a
        // registered taker, whose null percentage is read as 0.
        t.FDadPerc = -1;
        t.FTipoTom = 1;
        it = FListaTomadorEmpresa.emplace(prCodEmp, t).first;
    }
    FDadosTomador = it->second;
}

// --- compensations of the GPS run -----------------------------------------------------------------------

void TExportacaoSefipDBMGR::Compensacao(TSQLMGR *prGPS, const char *prColuna, const char *prColuna13,
                                        Currency &prCompensacao, int &prInicio, int &prFim, int prEmpresa, int prCC) {
    // With no dataset, no rows or no such column the caller's totals and period stay as they were.
    if (!prGPS || prGPS->IsEmpty() || prGPS->FindField(prColuna) < 0)
        return;
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(prEmpresa)});
    // Compares the company with the taker loaded last, so pCarregaTomador must already have run
    // for the row being handled.
    const bool mesmaInscricao = FClientEmpresas->FN("bdcnpjemp").AsString() == FDadosTomador.Fcnpjtom;
    // Positioning: the rows of the SEFIP's GPS (mark 1) first, else the others (0).
    bool achou = false;
    const auto busca = [&](const std::string &prIndice, std::vector<Variant> prChave) {
        prGPS->SetIndexFieldNames(prIndice);
        for (int marca : {1, 0}) {
            // The key is copied afresh for each mark. Pushing onto prChave itself would leave the
            // first mark in place and give the second search one part too many.
            std::vector<Variant> chave = prChave;
            chave.push_back(Variant(marca));
            if (prGPS->SearchKey(prIndice, chave))
                return true;
        }
        return false;
    };
    // prCC chooses the rows: -1 takes the whole company, a positive value takes that taker, and 0
    // takes the rows without a taker, searched with an empty Variant. When a positive taker has no
    // row but shares the company's registration, the company's rows are used instead.
    if (prCC == -1)
        achou = busca("BDCODEMP;BDGPSSEFIP", {Variant(prEmpresa)});
    else if (prCC > 0) {
        achou = busca("BDCODEMP;BDCODTPCC;BDGPSSEFIP", {Variant(prEmpresa), Variant(prCC)});
        if (!achou && mesmaInscricao)
            achou = busca("BDCODEMP;BDGPSSEFIP", {Variant(prEmpresa)});
    } else
        achou = busca("BDCODEMP;BDCODTPCC;BDGPSSEFIP", {Variant(prEmpresa), Variant()});
    if (!achou)
        return;
    // The mark of the row found is kept for the whole loop, so amounts of the SEFIP's GPS and of
    // the other rows are not added together.
    const int marca = prGPS->FN("BDGPSSEFIP").AsInteger();
    const int ref = GetReferencia();
    // The loop relies on the index set by busca, which keeps matching rows together: it stops at
    // the first row that does not fit instead of skipping it. When the taker has the company's own
    // registration, rows of the company are accepted whatever their taker. With prCC 0, that same
    // registration and FDesonTom set, no row is accepted.
    for (; !prGPS->Eof(); prGPS->Next()) {
        const TField tpcc = prGPS->FN("BDCODTPCC");
        const bool aceita = !(prCC == 0 && mesmaInscricao && FDadosTomador.FDesonTom) &&
                            prGPS->FN("BDCODEMP").AsInteger() == prEmpresa &&
                            prGPS->FN("BDGPSSEFIP").AsInteger() == marca &&
                            (prCC == -1 || (!tpcc.IsNull() && tpcc.AsInteger() == prCC) || mesmaInscricao);
        if (!aceita)
            break;
        // The 13th-salary column is optional twice over: the caller may pass nullptr, and the
        // dataset may lack the column. Either way it counts as zero.
        const Currency valor =
            prGPS->FN(prColuna).AsCurrency() +
            (prColuna13 && prGPS->FindField(prColuna13) >= 0 ? prGPS->FN(prColuna13).AsCurrency() : Currency());
        prCompensacao += valor;
        // Negative or zero amounts enter the sum but do not touch the period. prInicio 0 means not
        // set yet; with reference 201503 a start of 0 becomes 201503, and an end of 201502 moves
        // up to 201503.
        if (Currency() < valor) {
            if (prInicio == 0 || prInicio >= ref)
                prInicio = ref;
            if (prFim < ref)
                prFim = ref;
        }
    }
}

// Adds on top of what the caller passes, so the amount and the period must be initialised before
// the first call. A company outside FListaAC, or FAC switched off, adds nothing.
void TExportacaoSefipDBMGR::GetCompensacaoAC(Currency &prCompensacao, int &prInicio, int &prFim, int prEmpresa,
                                             int prCC) {
    if (!FAC || std::find(FListaAC.begin(), FListaAC.end(), prEmpresa) == FListaAC.end())
        return;
    for (TSQLMGR *gps : {FClientGPS, FClientGPSComp})
        Compensacao(gps, "BDCOMPAC", "BDCOMPAC13R", prCompensacao, prInicio, prFim, prEmpresa, prCC);
}

void TExportacaoSefipDBMGR::GetCompensacaoPBM(Currency &prCompensacao, int &prInicio, int &prFim, int prEmpresa,
                                              int prCC) {
    if (!FPBM || std::find(FListaPBM.begin(), FListaPBM.end(), prEmpresa) == FListaPBM.end())
        return;
    // Three datasets add up into the same total. The FClientGPSC13 call passes no 13th-salary
    // column, so just its main column is counted.
    Compensacao(FClientGPS, "BDCOMPPBM", "BDCOMPPBM13R", prCompensacao, prInicio, prFim, prEmpresa, prCC);
    Compensacao(FClientGPSC13, "BDCOMPPBM", nullptr, prCompensacao, prInicio, prFim, prEmpresa, prCC);
    Compensacao(FClientGPSComp, "BDCOMPPBM", "BDCOMPPBM13R", prCompensacao, prInicio, prFim, prEmpresa, prCC);
}

// --- record 00: header ------------------------------------------------------------------------------

TSefipResponsavel TExportacaoSefipDBMGR::Responsavel() {
    // The data come from the current row of FClientEmpresasContador, which must already be
    // positioned. The company and its partner, or the accounting office, fill the same structure,
    // so pRegistro00 can write the header without knowing which was chosen, except for its
    // messages.
    TSefipResponsavel r;
    TSQLMGR &c = *FClientEmpresasContador;
    if (FRespEmpresa && FRespEmpresa->Checked) {
        // The company answers for the file; its responsible partner is the contact.
        const int empresa = c.FN("BDCODEMP").AsInteger();
        // The partner is queried again just when the DAO holds another company.
        if (FSocioDAO->Empresa() != empresa)
            FSocioDAO->getResponsavel(empresa, FReferencia->AnoMes(), true);
        // Tells pRegistro00 that blank contact fields share one cause, so it gives a single
        // message for them.
        r.SemSocio = FSocioDAO->IsEmpty();
        r.TipoInscricao = ftipoInscricao(c.FN("bdcnpjemp").AsString());
        r.Inscricao = c.FN("bdcnpjemp").AsString();
        r.Nome = c.FN("bdnomemp").AsString();
        // City and state come from the company and not from the partner, hence this search; they
        // are filled even when there is no partner.
        FClientEmpresas->SearchKey("BDCODEMP", {Variant(empresa)});
        r.Contato = FSocioDAO->GetNOMSOC();
        // Without a partner the address must be set empty here: fEnderecoCompletoSocio joins its
        // parts with blanks and may put in "S/N", so it would return text even for empty parts.
        r.Endereco = r.SemSocio ? std::string() : fEnderecoCompletoSocio();
        r.Bairro = FSocioDAO->GetBAISOC();
        r.CEP = FSocioDAO->GetCEPSOC();
        r.Cidade = FClientEmpresas->FN("bdnomcid").AsString();
        r.UF = FClientEmpresas->FN("bdsiglauf").AsString();
        r.DDD = r.SemSocio ? std::string() : S(FSocioDAO->GetDDSOC());
        r.Telefone = FSocioDAO->GetTELRESSOC();
        r.Email = FSocioDAO->GetEMAILSOC();
        return r;
    }
    r.TipoInscricao = ftipoInscricao(c.FN("bdcnpjesc").AsString());
    r.Inscricao = c.FN("bdcnpjesc").AsString();
    r.Nome = c.FN("bdnomesc").AsString();
    r.Contato = c.FN("bdnomecont").AsString();
    // The office's number and complement have columns of their own (the CAGED declares them apart); the
    // SEFIP's address holds them after the street.
    r.Endereco = c.FN("bdlogresc").AsString() + " " + c.FN("bdendesc").AsString();
    // Blank parts are skipped, so they leave no extra blanks: a number "120" and a complement
    // "SALA 2" give "RUA X 120 SALA 2", and a missing number gives "RUA X SALA 2".
    for (const char *parte : {"bdnumesc", "bdcomplesc"})
        if (const std::string p = Trim(c.FN(parte).AsString()); !p.empty())
            r.Endereco += " " + p;
    r.Bairro = c.FN("bdbaiesc").AsString();
    r.CEP = c.FN("bdcepesc").AsString();
    r.Cidade = c.FN("bdnomcid").AsString();
    r.UF = c.FN("BDSIGLAUF").AsString();
    r.DDD = c.FN("bddddesc").AsString();
    r.Telefone = c.FN("bdfoneesc").AsString();
    r.Email = c.FN("bdemailesc").AsString();
    return r;
}

// A number that the CAGED rule counts as empty is written as "S/N". The text has no length limit
// here; pRegistro00 cuts it to 50.
std::string TExportacaoSefipDBMGR::fEnderecoCompletoSocio() {
    const std::string numero = FSocioDAO->GetNUMSOC();
    return FSocioDAO->GetLOGRSOC() + " " + FSocioDAO->GetENDSOC() + " " +
           (caged::isNumeroEnderecoVazioSN(numero, true) ? std::string("S/N ") : numero + " ") +
           FSocioDAO->GetCOMPLSOC();
}

void TExportacaoSefipDBMGR::pRegistro00() {
    const TSefipResponsavel r = Responsavel();
    const bool decimo = DecimoTerceiro();
    // A list with no selection has index -1, which is taken as the first item. The file holds the
    // index plus one, so 0 is written as indicator 1.
    const int deposito = FDeposito ? std::max(FDeposito->ItemIndex, 0) : 0;
    const int indInss = FIndRecINSS ? std::max(FIndRecINSS->ItemIndex, 0) : 0;
    // The fields are formatted before the line is built because the checks below test these same
    // values: a name made up of removed characters is then reported as missing, since the file
    // would show it blank.
    const std::string nome = fFormataStr(r.Nome, 30), contato = fFormataStr(r.Contato, 20),
                      endereco = fFormataStr(r.Endereco, 50), bairro = fFormataStr(r.Bairro, 20),
                      cep = Esq(Digitos(r.CEP), 8), cidade = fFormataStr(r.Cidade, 20), uf = fFormataStr(r.UF, 2),
                      telefone = EsqCortando(Digitos(r.Telefone), 10, ' ');
    // The widths add up to 291 here: 2 + 51 + 1 + 1 + 14 for the opening, 30 + 20 + 50 + 20 + 8 +
    // 20 + 2 from name to state, 2 + 10 for the telephone and 60 for the e-mail. Competence, code,
    // indicators, dates and supplier bring it to 359, and Fecha closes the line at 360.
    std::string wRetorno = "00" + Branco(51) + "1" + r.TipoInscricao + Inscricao(r.Inscricao) + nome + contato +
                           endereco + bairro + cep + cidade + uf + EsqCortando(Digitos(r.DDD), 2, '0') + telefone +
                           TString_JOV::GetPreencheDireitaCortando(TString_JOV::GetPrimeiroEmail(r.Email), 60, ' ');
    wRetorno += GetRefArquivo() + fFormataInt(FCodRec, 3, false);
    // Competence 13 and code 211 leave the deposit indicator blank, still one character wide.
    wRetorno += decimo || FCodRec == 211 ? " " : S(deposito + 1);
    wRetorno += EmInt(FCodRec, kSemFGTSNoPrazo) ? " " : Esq(FModalidadeS, 1);
    // A payment date is written just when the indicator is not the first one; otherwise eight
    // blanks hold its place.
    wRetorno += deposito == 0 || !FPagFGTS ? Branco(8) : Esq(FormatDateTime("ddmmyyyy", FPagFGTS->Date()), 8);
    wRetorno += S(indInss + 1);
    wRetorno += indInss == 0 || !FPagINSS ? Branco(8) : FormatDateTime("ddmmyyyy", FPagINSS->Date());
    wRetorno +=
        Branco(7) + "1" + TString_JOV::GetPreencheEsquerdaCortando(Digitos(FInscricaoFornecedor), 14, ' ') + Branco(18);

    // The checks: each an entry of the list, the line written all the same.
    auto erro = [&](const std::string &t) { FInconsistencias_JOV->Add_Erro(t); };
    const TDateTime competencia = GetObjBloqueioExpSefip()->GetCompetenciaExport(FCodRec, FReferencia)->Date();
    // Two references are at work in the checks: ano and anoMes come from the competence exported
    // for the payment code, ref from GetReferencia. Keep each limit below on the one it uses.
    const int ano = competencia.Year(), anoMes = ano * 100 + competencia.Month(), ref = GetReferencia();
    if (Trim(nome).empty())
        erro(FRespEmpresa && FRespEmpresa->Checked
                 ? "[Campo obrigatório] Nome da empresa " + Trim(FClientEmpresasContador->FN("bdcodemp").AsString()) +
                       " não informado."
                 : "[Campo obrigatório] Nome do escritório " +
                       Trim(FClientEmpresasContador->FN("bdcodesc").AsString()) + " não informado.");
    // Without a responsible partner one message says why the contact fields are blank.
    if (r.SemSocio)
        erro("[Campo obrigatório] A empresa " + Trim(FClientEmpresasContador->FN("bdcodemp").AsString()) +
             " responde pelo arquivo, mas não tem sócio responsável em vigor na competência " +
             FormatDateTime("mm/yyyy", FReferencia->Date()) +
             ": informe o sócio responsável no cadastro de sócios da empresa.");
    // Silences the messages on fields that come from the partner when there is none, as the
    // message above already covers them. City and state use erro directly, because the company
    // supplies them.
    const auto erroContato = [&](const std::string &t) {
        if (!r.SemSocio)
            erro(t);
    };
    if (Trim(contato).empty())
        erroContato("[Campo obrigatório] Nome da pessoa para contato não informado.");
    if (Trim(endereco).empty())
        erroContato("[Campo obrigatório] Endereço do responsável não informado.");
    if (Trim(bairro).empty())
        erroContato("[Campo obrigatório] Bairro do responsável não informado.");
    if (cep == "00000000")
        erroContato("[Campo obrigatório] CEP do responsável não informado ou inválido.");
    if (Trim(cidade).empty())
        erro("[Campo obrigatório] Cidade do responsável não informada.");
    if (Trim(uf).empty())
        erro("[Campo obrigatório] UF do responsável não informada.");
    if (SemTelefone(telefone))
        erroContato("[Campo obrigatório] (DDD) Telefone do responsável não informado.");
    if (ano < 1967)
        erro("[Inconsistência] A competência informada deve ser maior ou igual a 01/1967.");
    if (decimo && ano < 1999)
        erro("[Inconsistência] Para a competência 13 o ano informado deve ser maior ou igual a 1999.");
    if (decimo && EmInt(FCodRec, {130, 135, 145, 211, 307, 317, 327, 337, 345, 640, 650, 660}))
        erro("[Inconsistência] Não pode ser informado competência 13 para os códigos de recolhimento 130, 135, 145, "
             "211, 307, 317, 327, 337, 345, 640, 650 e 660.");
    if (FCodRec == 211 && anoMes < 200003)
        erro("[Inconsistência] Para o código de recolhimento 211 a competência deve ser maior ou igual a 03/2000.");
    if (FCodRec == 640 && anoMes >= 198810)
        erro("[Inconsistência] Para o código de recolhimento 640 a competência deve ser menor que 10/1988.");
    if (FCodRec == 418 || FCodRec == 604)
        erro("[Inconsistência] Os códigos de recolhimento 418 e 604 são para utilização manual na Sefip.");
    if (EmInt(FCodRec, kSemFGTSNoPrazo) && deposito == 0)
        erro("[Inconsistência] Os códigos de recolhimento 145, 307, 317, 327, 337, 345 e 640 não aceitam indicador "
             "igual a 1(GRF no prazo).");
    if (ref < 199810 && FModalidadeS != " " && FModalidadeS != "1")
        erro("[Inconsistência] Para competência anterior a 10/1998 a modalidade deve ser 1 ou branco.");
    if ((decimo || FCodRec == 211) && FModalidadeS != "1" && FModalidadeS != "9")
        erro(decimo ? "[Inconsistência] Para a competência 13, a modalidade deve ser 1 ou 9."
                    : "[Inconsistência] Para o código de recolhimento 211, a modalidade deve ser 1 ou 9.");
    if (ref < 199810 && indInss + 1 != 3)
        erro("[Inconsistência] Para competência anterio a 10/1998, o indicador de recolhimento da previdência social "
             "deve ser igual a 3 (Não gera GPS).");
    if (EmInt(FCodRec, kSoFGTS) && indInss + 1 != 3)
        erro("[Inconsistência] Para os códigos de recolhimento exclusivos do FGTS (145, 307, 317, 327, 337, 345, 640 "
             "e 660), o indicador de recolhimento da previdência social deve ser igual a 3 (Não gera GPS).");
    // Key "0" comes before the "1" that starts the company, worker and movement keys and the "2"
    // of the trailer. The header belongs to no single company, so the company code is 0.
    pAddRegistro(Fecha(wRetorno), "0", 0);
}

// --- record 10: company -----------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro10() {
    const int emp = FClientSefip->FN("bdcodemp").AsInteger();
    Currency wSalFam, wMaternidade;
    const int refMes = FReferencia->AnoMes();
    // A company without a row of values keeps both amounts at zero.
    if (FClientValEmpresas->SearchKey("BDCODEMP", {Variant(emp)})) {
        wSalFam = FClientValEmpresas->FN("salfam").AsCurrency();
        wMaternidade = FClientValEmpresas->FN("maternidade").AsCurrency();
        // In a December file that is not the 13th-salary one, the excess of matc13 over MATEMP132
        // joins the maternity pay: 500 against 200 adds 300, while 200 against 500 adds nothing
        // and subtracts nothing.
        if (refMes % 100 == 12 && !DecimoTerceiro()) {
            const Currency d = FClientValEmpresas->FN("matc13").AsCurrency() -
                               FClientValEmpresas->FN("MATEMP132").AsCurrency();
            if (Currency() < d)
                wMaternidade += d;
        }
    }
    // These two steps come before the domestic-employer notice, so a family allowance already
    // dropped because of the payment code does not raise it.
    if (EmInt(FCodRec, {130, 135, 150, 155, 211, 317, 337, 608, 640, 650, 660}))
        wSalFam = Currency();
    if (EmInt(FCodRec, {640, 650, 660}))
        wMaternidade = Currency();
    if (Currency() < wSalFam && FCodFpas == 868) {
        FInconsistencias_JOV->Add_Informativo("[Aviso] Para empregador doméstico, não deve ser informado o salário "
                                              "família.");
        wSalFam = Currency();
    }
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    TSQLMGR &e = *FClientEmpresas;
    std::string wRetorno = "10", ordem = "1";
    // Type and registration go into the line and the key together, so that the company's place in
    // the file cannot drift from what its record says.
    const auto pAddOrdemRetorno = [&](const std::string &prAux) {
        wRetorno += prAux;
        ordem += prAux;
    };
    pAddOrdemRetorno(ftipoInscricao(e.FN("bdcnpjemp").AsString()));
    pAddOrdemRetorno(Inscricao(e.FN("bdcnpjemp").AsString()));
    const std::string nome = fFormataStr(e.FN("BDNOMREDUZEMP").AsString(), 40);
    const std::string endereco = fFormataStr(e.FN("bdlogremp").AsString() + " " + e.FN("bdendemp").AsString() + " " +
                                                 e.FN("bdnumemp").AsString(),
                                             50);
    const std::string bairro = fFormataStr(e.FN("bdbaiemp").AsString(), 20);
    const std::string cep = Esq(Digitos(e.FN("bdcepemp").AsString()), 8);
    const std::string cidade = fFormataStr(e.FN("bdnomcid").AsString(), 20), uf = fFormataStr(e.FN("bdsiglauf").AsString(), 2);
    const std::string telefone = EsqCortando(Digitos(e.FN("bdfoneemp").AsString()), 10, ' ');
    const std::string cnae = Esq(Digitos(FCodCnae), 7);
    const int centraliza = e.FN("bdcetrtalizaemp").IsNull() ? 0 : e.FN("bdcetrtalizaemp").AsInteger();
    const int enqFed = e.FN("bdcodenqfed").IsNull() ? 0 : e.FN("bdcodenqfed").AsInteger();
    const int simples = Inteiro(FSimples);
    const int ref = GetReferencia();
    // Months are compared as text below. That gives the numeric order because they have six
    // digits, and the "0" used for a missing payment month sorts below "200812".
    const std::string refTexto = S(refMes);
    wRetorno += std::string(36, '0') + nome + endereco + bairro + cep + cidade + uf +
                EsqCortando(Digitos(e.FN("BDDDDEMP").AsString()), 2, '0') + telefone + "N" + cnae;
    // A: CNAE change.
    const bool complementar = fFolhaComplementar();
    const std::string refPag = FRefPagamento ? S(FRefPagamento->AnoMes()) : "0";
    if (!DecimoTerceiro() && (refTexto >= "200812" || (complementar && refPag >= "200812")))
        wRetorno += centraliza == 0 || centraliza == 1 ? "P" : "N";
    else
        wRetorno += "N";
    // B: RAT.
    if (ref < 199810 || (ref < 199904 && FCodFpas == 639) || EmInt(FCodRec, kSoFGTS) ||
        (ref > 200110 && FCodFpas == 604 && FCodRec == 150))
        wRetorno += "  ";
    else if (enqFed == 4 || EmInt(simples, {1, 2, 5}) || EmInt(FCodFpas, {604, 647, 825, 833, 868}))
        wRetorno += "00";
    else
        wRetorno += fFormataRAT(FPercRat);
    // Takers' codes and domestic employers write "0" here whatever the registration says.
    wRetorno += EmInt(FCodRec, kTomadores) || FCodFpas == 868 ? "0" : fFormataInt(centraliza, 1, false);
    // C: simple-tax option.
    std::string opcao;
    // The same option is coded by period. With simples 3 a file of 200612 writes "4" (the value
    // plus one), and one of 200701 writes "1", as 0, 3 and 4 then count as not opting. Before
    // 199612, and for code 640, the column is blank. The result also decides the other-entities
    // column, so it must be settled first.
    if (refTexto < "199612" || FCodRec == 640)
        opcao = " ";
    else if (refTexto < "200701")
        opcao = S(simples + 1);
    else
        opcao = EmInt(simples, {0, 3, 4}) ? "1" : "2";
    wRetorno += opcao + fFormataInt(FCodFpas, 3, false);
    // D: other entities.
    if ((opcao == "2" && refTexto >= "200701") || EmInt(FCodRec, kSoFGTS) || ref < 199810 ||
        (FCodFpas == 639 && ref < 199901))
        wRetorno += "    ";
    else if (FCodFpas == 868 || FCodFpas == 582)
        wRetorno += "0000";
    else
        wRetorno += getExportPermissionMEIAnexoIV(Verdade(e.FN("BDANEXOIV")), enqFed) ? Esq(Digitos(FCodTerc), 4)
                                                                                      : std::string("0000");
    // E: GPS payment code.
    std::string gps;
    // For code 650 with payment code 2003 or 2305, the type of complementary payroll may carry a
    // payment code of its own. If it has none, gps stays empty and the general rule below fills
    // it.
    if (FTipoFC && FCodRec == 650 && (FCodGps == 2003 || FCodGps == 2305)) {
        TSQLMGR fc(nullptr);
        fc.CommandText("select * from QRH_BASE_TTIPOFOLHACOMP where BDCODTIPOFC = ?", {Variant(FTipoFC->ItemValue())});
        if (!fc.IsEmpty() && !fc.FN("BDCODRECSIMPLES").IsNull())
            gps = fFormataInt(fc.FN("BDCODRECSIMPLES").AsInteger(), 4, false);
    }
    // Code 155 writes blanks. A payment code of zero is blank too, except for 327 and 135, where
    // it is written as digits.
    if (gps.empty())
        gps = FCodRec == 155 || (FCodGps == 0 && FCodRec != 327 && FCodRec != 135) ? "    "
                                                                                    : fFormataInt(FCodGps, 4, false);
    wRetorno += gps;
    // Raw() / 100 turns the four decimals into two, so 50.00 is written as "05000". Anything
    // beyond the second decimal is dropped.
    const Currency isencao = e.FN("bdisenfilemp").AsCurrency();
    wRetorno += fFormataInt(isencao.Raw() / 100, 5, false) + Centavos(wSalFam) + Centavos(wMaternidade) + kZeros15 +
                "0" + std::string(14, '0') + Branco(3 + 4 + 9) + std::string(45, '0') + Branco(4);

    auto erro = [&](const std::string &t) { FInconsistencias_JOV->Add_Erro(t); };
    if (Trim(nome).empty())
        erro("[Campo obrigatório] Nome da empresa.");
    if (Trim(endereco).empty())
        erro("[Campo obrigatório] Endereço da empresa.");
    if (Trim(bairro).empty())
        FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Bairro não informado. Empresa: " + S(emp) + " - " +
                                       e.FN("BDNOMREDUZEMP").AsString());
    if (cep == "00000000")
        erro("[Campo obrigatório] CEP da empresa.");
    if (Trim(cidade).empty())
        erro("[Campo obrigatório] Cidade da empresa.");
    if (Trim(uf).empty())
        erro("[Campo obrigatório] UF da empresa.");
    if (SemTelefone(telefone))
        erro("[Campo obrigatório] Telefone da empresa.");
    if (cnae == "0000000")
        erro("[Campo obrigatório] CNAE da empresa.");
    if (FCodFpas == 868 && Inteiro(FCodCnae) != 9700500)
        FInconsistencias_JOV->Add_Informativo("[Aviso] Para empregador doméstico, utilizar o CNAE 9700500.");
    if (FCodFpas == 868 && FModalidadeS != " " && FModalidadeS != "9")
        erro("[Inconsistência] Para empregador doméstico, a modalidade deve ser igual a branco ou 9.");
    if (FCodFpas == 744 || FCodFpas == 779)
        erro("[Inconsistência] O código FPAS deve ser diferente de 744 e 799, pois as GPS desses códigos serão geradas "
             "automaticamente, sempre que forem informados os respectivos fatos geradores dessas contribuições.");
    if (FCodFpas == 620)
        erro("[Inconsistência] O código FPAS deve ser diferente de 620, pois a informação das categorias 15, 16, 18, "
             "23 e 25 indica os respectivos fatos geradores dessas contribuições.");
    if ((FCodFpas == 663 || FCodFpas == 671) && ref >= 200404)
        erro("[Inconsistência] Os códigos FPAS 663 e 671 só podem ser informados para competências anteriores a "
             "04/2004.");
    if (!isencao.IsZero() && FCodFpas != 639)
        erro("[Inconsistência] O percentual de de isenção de filantropia só pode ser informado se o FPAS for 639.");
    // Zeros stand where records 30 and 32 have taker, PIS, admission date and category, with the
    // same widths (1 + 14, 11, 8 and 2). The company's line thus sorts ahead of its workers, and
    // the final "10" takes the place of their "30" and "32".
    ordem += "0" + std::string(14, '0') + std::string(11, '0') + std::string(8, '0') + "00" + "10";
    pAddRegistro(Fecha(wRetorno), ordem, emp);
    pRegistro12();
}

// --- record 30: worker ------------------------------------------------------------------------------

namespace {

//! Occurrence of a worker with other employments: 0 and 1 become 5, 2 to 4 become 6 to 8.
std::string GetOcorrenciaMV(int prOcorrencia) {
    // Values from 5 up come back unchanged, so a second call does no harm: 2 becomes 6, and 6
    // stays 6. pRegistro30 relies on this, as several of its conditions may convert the same
    // occurrence.
    switch (prOcorrencia) {
    case 0:
    case 1:
        return "5";
    case 2:
        return "6";
    case 3:
        return "7";
    case 4:
        return "8";
    default:
        return S(prOcorrencia);
    }
}

} // namespace

// Handles the current row of FClientSefip. It first sends out the worker's movement records,
// gathering flags on the way, then settles the occurrence, and last the amounts that depend on
// both. The movements are added before the worker's own line; the sort key puts them behind it in
// the file.
void TExportacaoSefipDBMGR::pRegistro30() {
    TSQLMGR &r = *FClientSefip;
    bool wDeveExpINSS = false, wExp32Comp = false, wExpValDescSeg = false, wAfastamentoMaternidade = false,
         wCalcInssIntegral = false, wMudaOcorrencia = false, wTemBeneficio = false, wRemZerada = false;
    // This is a member because pRegistro32 reads it. It is cleared for each worker; otherwise one
    // worker's complementary case would take the dates off the movements of the next.
    FModNoveComFGTSCompl = false;
    const bool decimo = DecimoTerceiro(), complementar = fFolhaComplementar();
    // In the 13th-salary file a worker with no calculated base gets no record at all.
    if (decimo && r.FN("bdbaseinsscalc13").AsCurrency().IsZero())
        return;
    const int emp = r.FN("bdcodemp").AsInteger(), col = r.FN("bdcodcol").AsInteger(), terc = r.FN("bdterc").AsInteger();
    const int refMes = FReferencia->AnoMes(), ref = GetReferencia();
    const bool gera650 = GetObjBloqueioExpSefip()->GeraArquivoComp;

    // The worker's situations become movement records.
    if (!decimo && EhEmpregado(terc) && FClientSituacao) {
        // Remembers the date of the first Q1 and of the first Q2. Further rows with the same
        // reason are not exported, though they still set the flags above, and a Z1 dated before
        // the remembered Q2 is left out. The result depends on the order of the rows, since a Z1
        // is compared with a Q2 already read.
        std::map<std::string, TDateTime> wDadosSitAtu;
        if (FClientSituacao->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
            for (; !FClientSituacao->Eof() && FClientSituacao->FN("BDCODEMP").AsInteger() == emp &&
                   FClientSituacao->FN("BDCODCOL").AsInteger() == col;
                 FClientSituacao->Next()) {
                bool wExportaSitEnc = true;
                const std::string motivo = Trim(FClientSituacao->FN("bdmotivo").AsString());
                const TDateTime data = FClientSituacao->FN("bddata").AsDateTime();
                if (Em(motivo, {"O1", "O2", "R", "Z2", "Z3", "Z4"}))
                    wDeveExpINSS = true;
                // Applies from August 2015 on. Besides the contribution base, these reasons change
                // the occurrence further down.
                if (ref > 201507 && Em(motivo, {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7"}))
                    wDeveExpINSS = wMudaOcorrencia = true;
                if (FClientSituacao->FindField("bdbenefdeferido") >= 0 && Verdade(FClientSituacao->FN("bdbenefdeferido")))
                    wDeveExpINSS = wMudaOcorrencia = wTemBeneficio = true;
                if (motivo == "Q1")
                    wAfastamentoMaternidade = true;
                if (motivo == "Q1" || motivo == "Q2") {
                    if (wDadosSitAtu.count(motivo))
                        wExportaSitEnc = false;
                    else
                        wDadosSitAtu.emplace(motivo, data);
                } else if (motivo == "Z1") {
                    auto q2 = wDadosSitAtu.find("Q2");
                    if (q2 != wDadosSitAtu.end() && data < q2->second)
                        wExportaSitEnc = false;
                }
                if (wExportaSitEnc) {
                    // pRegistro32 reads its fields from this same dataset, so the position is
                    // saved and put back for the loop to go on from this row.
                    const int recno = FClientSituacao->GetRecNo();
                    pRegistro32(emp, col, FClientSituacao, true);
                    FClientSituacao->SetRecNo(recno);
                    // Holds back the undated movement of a complementary payroll further down. It
                    // is set after the call whether or not pRegistro32 found reason to write a
                    // line.
                    wExp32Comp = true;
                }
            }
        if ((!FTipo || FTipo->ItemIndex == 0) && FClientRescMesPosterior &&
            FClientRescMesPosterior->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
            for (; !FClientRescMesPosterior->Eof() && FClientRescMesPosterior->FN("BDCODEMP").AsInteger() == emp &&
                   FClientRescMesPosterior->FN("BDCODCOL").AsInteger() == col;
                 FClientRescMesPosterior->Next()) {
                const int recno = FClientRescMesPosterior->GetRecNo();
                pRegistro32(emp, col, FClientRescMesPosterior, true);
                FClientRescMesPosterior->SetRecNo(recno);
            }
    }
    // From 2015 on, a maternity base in the 13th salary marks the worker for the occurrence
    // change. No movement is written for the 13th-salary file.
    if (decimo && refMes / 100 > 2014 && EhEmpregado(terc) && FClientSituacao &&
        FClientSituacao->FindField("BDBSALMAT13") >= 0 &&
        FClientSituacao->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        for (; !FClientSituacao->Eof() && FClientSituacao->FN("BDCODEMP").AsInteger() == emp &&
               FClientSituacao->FN("BDCODCOL").AsInteger() == col;
             FClientSituacao->Next())
            if (!FClientSituacao->FN("BDBSALMAT13").AsCurrency().IsZero())
                wMudaOcorrencia = true;

    const bool temColaboradores = TemClientColaboradores();
    // A self-employed worker (4) is not looked up among the employees. The values taken from this
    // row then stay 0, so the tests on eSocial category and on contributor fail for him.
    const bool achouCol =
        terc != 4 && temColaboradores && FClientColaboradores->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)});
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string nomeEmp = FClientEmpresas->FN("BDNOMREDUZEMP").AsString();
    const int catESocial = achouCol ? FClientColaboradores->FN("bdCATEGORIAESOCIAL").AsInteger() : 0;
    const int contrCol = achouCol ? FClientColaboradores->FN("BDCONTRCOL").AsInteger() : 0;
    if (achouCol && catESocial == 0)
        FInconsistencias_JOV->Add_Atencao("Categoria eSocial não informada nos dados mensais do colaborador na "
                                          "competência da exportação. Empresa: " +
                                          S(emp) + " - " + nomeEmp + ". Colaborador: " + S(col) + " - " +
                                          FClientColaboradores->FN("bdnome").AsString() + ".");
    // Extra movement records.
    if (!decimo && achouCol) {
        // Categories 107 and 108 take their movement from the contract's end date, dated just when
        // that falls in the reference month. The complementary movement of the other branch does
        // not apply to them.
        if ((catESocial == 107 || catESocial == 108) && FModalidadeS != "9") {
            if (FCodRec != 650 && FClientVerdeAmarelo &&
                FClientVerdeAmarelo->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
                const TField fim = FClientVerdeAmarelo->FN("BDDATAFIM");
                const bool dataMov = !fim.IsNull() && fim.AsDateTime().Year() * 100 + fim.AsDateTime().Month() == refMes;
                pRegistro32(emp, col, FClientVerdeAmarelo, dataMov);
            }
        } else if (!wExp32Comp && complementar && FModalidadeS != "9" && (FCodRec != 650 || gera650)) {
            // After the loop above, the dataset stands at its end or on another worker.
            // pRegistro32 checks the owner of the row and then treats the reason and dates as
            // empty, which gives the undated movement wanted here.
            pRegistro32(emp, col, FClientSituacao, false);
            wExp32Comp = true;
        }
    } else if (!decimo && !wExp32Comp && complementar && FModalidadeS != "9" && (FCodRec != 650 || gera650)) {
        pRegistro32(emp, col, FClientSituacao, false);
        wExp32Comp = true;
    }
    const Currency baseFgtsFol = r.FN("BDBASEFGTSFOL").AsCurrency(), baseInss = r.FN("BDBASEINSS").AsCurrency();
    // In a complementary payroll an FGTS base that differs from the social security base makes the
    // contribution base due. With modality 9 a movement is needed as well; the flag has to be set
    // before the call, because it makes pRegistro32 leave the date blank.
    if (complementar && Em(FModalidadeS, {" ", "1", "9"}) && !baseFgtsFol.IsZero() && baseInss != baseFgtsFol) {
        wDeveExpINSS = true;
        if (!decimo && !wExp32Comp && FModalidadeS == "9") {
            FModNoveComFGTSCompl = true;
            pRegistro32(emp, col, FClientSituacao, false);
        }
    }

    // Company and taker.
    std::string wRetorno = "30", ordem = "1";
    const std::string cnpjEmp = FClientEmpresas->FN("bdcnpjemp").AsString();
    wRetorno += ftipoInscricao(cnpjEmp) + Inscricao(cnpjEmp);
    ordem += ftipoInscricao(cnpjEmp) + Inscricao(cnpjEmp);
    if (EmInt(FCodRec, kTomadores)) {
        pCarregaTomador(emp, r.FN("bdCODCENTRO").AsInteger(), r.FN("bdCODTPCC").AsInteger());
        const std::string wAux = ftipoInscricao(FDadosTomador.Fcnpjtom) + Inscricao(FDadosTomador.Fcnpjtom);
        wRetorno += wAux;
        ordem += wAux;
        // Copies wDeveExpINSS as it stands after the movements. Later changes to that flag do not
        // reach wExpValDescSeg, which has settings of its own below.
        if (FCodRec == 130 || FCodRec == 135)
            wExpValDescSeg = wDeveExpINSS;
    } else {
        wRetorno += " " + Branco(14);
        // The line has blanks where there is no taker, but the key uses zeros, to match the key of
        // record 10.
        ordem += "0" + std::string(14, '0');
        if (FCodRec == 650)
            wExpValDescSeg = wDeveExpINSS;
    }
    if (FDAOSefipMovimentacaoCol && !FDAOSefipMovimentacaoCol->IsEmpty() &&
        FDAOSefipMovimentacaoCol->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        wCalcInssIntegral = Verdade(FDAOSefipMovimentacaoCol->FN("BDINSSINTSIT"));

    // Source of the worker's data.
    std::string wocorencia = Trim(r.FN("bdocorrenciacol").AsString()).substr(0, 1);
    std::string wpis, wadm, wcategoria, wnome, wmatricula, wctps, wseriect, wdataopcao, wdatanasc, wcbo, wcodigo;
    if (terc == 4) {
        if (!FClientAutonomos || !FClientAutonomos->SearchKey("BDCODCOL", {Variant(col)}))
            return;
        TSQLMGR &a = *FClientAutonomos;
        wpis = a.FN("bdpis").AsString(), wadm = a.FN("bdadm").AsString(), wcategoria = a.FN("bdcategoria").AsString();
        wnome = a.FN("bdnome").AsString(), wmatricula = a.FN("bdmatricula").AsString(), wcbo = a.FN("bdcbo").AsString();
        wdataopcao = a.FN("bddataopcao").AsString(), wdatanasc = a.FN("bddatanasc").AsString();
        wcodigo = a.FN("bdcodcol").AsString();
        const std::string ct = Digitos(a.FN("bdctps").AsString()), serie = Digitos(a.FN("bdseriect").AsString());
        // Without a work card its two fields are taken from the CPF: the first 7 digits serve as
        // number and the last 4 as series. A CPF shorter than that leaves the series empty.
        if (ct.empty() && serie.empty()) {
            const std::string cpf = Digitos(a.FN("bdcpf").AsString());
            wctps = cpf.substr(0, 7);
            wseriect = ConfiguraSerieCT(cpf.substr(0, 7), cpf.size() > 7 ? cpf.substr(7, 4) : "");
        } else {
            wctps = ct;
            wseriect = ConfiguraSerieCT(ct, serie);
        }
        if (FTerc_MVincDAO && !FTerc_MVincDAO->IsEmpty() &&
            FTerc_MVincDAO->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}) &&
            FTerc_MVincDAO->FindField("BDVALORINSS") >= 0 && !FTerc_MVincDAO->FN("BDVALORINSS").AsCurrency().IsZero())
            wocorencia = GetOcorrenciaMV(Inteiro(wocorencia));
    } else {
        // Without a registration row there is no name, PIS or category to write, so the record is
        // left out.
        if (!achouCol)
            return;
        TSQLMGR &c = *FClientColaboradores;
        wpis = c.FN("bdpis").AsString(), wadm = c.FN("bdadm").AsString(), wcategoria = c.FN("bdcategoria").AsString();
        wnome = c.FN("bdnome").AsString(), wmatricula = c.FN("bdmatricula").AsString(), wcbo = c.FN("bdcbo").AsString();
        wdataopcao = c.FN("bddataopcao").AsString(), wdatanasc = c.FN("bddatanasc").AsString();
        wcodigo = c.FN("bdcodcol").AsString();
        const std::string ct = Digitos(c.FN("bdctps").AsString()), serie = Digitos(c.FN("bdseriect").AsString());
        if (ct.empty() && serie.empty()) {
            const std::string cpf = Digitos(c.FN("BDCPFCOL").AsString());
            wctps = cpf.substr(0, 7);
            wseriect = ConfiguraSerieCT(cpf.substr(0, 7), cpf.size() > 7 ? cpf.substr(7, 4) : "");
        } else {
            wctps = ct;
            wseriect = ConfiguraSerieCT(ct, serie);
        }
        if (FDAOMVinc && !FDAOMVinc->IsEmpty() &&
            FDAOMVinc->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
            // The 13th-salary file looks at the other employment's 13th-salary contribution alone;
            // a monthly file adds both. A sum other than zero marks the worker as having several
            // employments.
            const Currency outro = decimo ? FDAOMVinc->GetVALORINSS13COL()
                                          : FDAOMVinc->GetVALORINSSNCOL() + FDAOMVinc->GetVALORINSS13COL();
            if (!outro.IsZero())
                wocorencia = GetOcorrenciaMV(Inteiro(wocorencia));
        }
    }

    // Occurrence and the withheld-contribution flags.
    const int oc = Inteiro(wocorencia);
    // Occurrences 5 to 8 mean other employments, so the amount withheld is written whatever the
    // flags above say.
    if (!wExpValDescSeg && oc >= 5 && oc <= 8)
        wExpValDescSeg = true;
    // A complementary payroll treats the worker as having several employments; code 650 keeps the
    // occurrence but still writes the amount withheld. As modality 9 is excluded here, the
    // contribution base comes down to whether the modality differs from 1, unless a granted
    // benefit has already required it.
    if (complementar && Inteiro(wocorencia) < 5 && FModalidadeS != "9") {
        if (FCodRec != 650)
            wocorencia = GetOcorrenciaMV(Inteiro(wocorencia));
        wExpValDescSeg = true;
        if (!wTemBeneficio)
            wDeveExpINSS = FModalidadeS != "9" && FModalidadeS != "1";
    }
    // Maternity leave of a contributor. If the step above has already raised the occurrence to 5
    // or more, nothing is done here. From August 2015 Q1 also sets wMudaOcorrencia, and the
    // contribution base then stays due.
    if (wAfastamentoMaternidade && Inteiro(wocorencia) < 5 && contrCol == 1) {
        wocorencia = GetOcorrenciaMV(Inteiro(wocorencia));
        wExpValDescSeg = true;
        if (!wMudaOcorrencia)
            wDeveExpINSS = FModalidadeS != "9" && FModalidadeS != "1";
    }
    if (!complementar && wMudaOcorrencia) {
        wocorencia = GetOcorrenciaMV(Inteiro(wocorencia));
        wExpValDescSeg = true;
    }
    // This has the last word among these steps: it writes 5 even over a 6, 7 or 8 obtained above.
    if ((FCodRec == 150 || FCodRec == 155) && r.FN("BDMVCC").AsBoolean()) {
        wExpValDescSeg = true;
        wocorencia = "5";
    }

    // Identification fields.
    const int cat = Inteiro(wcategoria);
    const bool catA = EmInt(cat, {1, 3, 4, 6, 7, 26});
    std::string ctps, serie, opcao;
    if (catA) {
        ctps = Sinais(wctps);
        // An empty number is filled first because the next test reads its first character.
        if (ctps.empty())
            ctps = "0000000";
        // Eight digits without a leading zero lose the last one: "12345678" becomes "1234567".
        // Otherwise the leading zeros go and Esq fills the field again, so "00012345" becomes
        // "0012345" and keeps its significant digits.
        if (ctps[0] != '0' && ctps.size() == 8)
            ctps = ctps.substr(0, 7);
        else {
            const size_t nz = ctps.find_first_not_of('0');
            ctps = nz == std::string::npos ? "" : ctps.substr(nz);
        }
        ctps = Esq(ctps, 7);
        serie = Esq(Sinais(wseriect), 5);
        opcao = cat == 26 || FCodRec == 640 ? Branco(8) : Esq(Sinais(wdataopcao), 8);
    } else if (cat == 5) {
        ctps = Branco(7), serie = Branco(5), opcao = Esq(Sinais(wdataopcao), 8);
    } else if (cat == 2) {
        const int n = Inteiro(Sinais(wctps)), sr = Inteiro(Sinais(wseriect));
        // For category 2 the card is optional: zero is written as blanks, whereas the categories
        // above write zeros and are reported for it.
        ctps = n == 0 ? Branco(7) : Esq(S(n), 7).substr(0, 7);
        serie = sr == 0 ? Branco(5) : Esq(S(sr), 5);
        opcao = Branco(8);
    } else
        ctps = Branco(7), serie = Branco(5), opcao = Branco(8);
    const bool catNasc = (cat >= 1 && cat <= 7) || EmInt(cat, {12, 19, 20, 21, 26});
    const std::string nasc = catNasc ? Esq(Sinais(wdatanasc), 8) : Branco(8);
    const std::string pis = Sinais(wpis);
    const std::string pisCampo = pis.empty() ? Branco(11) : Esq(pis, 11);
    const std::string adm = EmInt(cat, {1, 3, 4, 5, 6, 7, 11, 12, 19, 20, 21, 26}) ? Sinais(wadm) : "";
    const std::string admCampo = adm.empty() ? Branco(8) : Esq(adm, 8);
    const std::string catCampo = Esq(Trim(wcategoria), 2);
    const bool semMatricula = cat == 6 || (cat >= 13 && cat <= 18) || (cat >= 22 && cat <= 25);
    const std::string matricula = Esq(semMatricula ? "" : Trim(Digitos(wmatricula)), 11, ' ');
    // The first four digits of the occupation go into five positions: "252105" gives "2521" and
    // then "02521".
    const std::string cbo = Esq(Esq(Digitos(wcbo), 6).substr(0, 4), 5);
    wRetorno += pisCampo + admCampo + catCampo + fFormataStr(wnome, 70) + matricula + ctps + serie + opcao + nasc + cbo;
    // The key uses zeros where the line shows blanks, and the admission date as year, month and
    // day. Record 32 builds its key in the same order and widths, which keeps a worker's lines
    // together.
    ordem += Esq(pis, 11) + (adm.empty() ? "00000000" : AnoMesDia(Esq(adm, 8))) + (Trim(wcategoria).empty() ? "00" : catCampo);

    // --- the amounts ---
    const int anoMesResc = r.FN("BDANOMESRESC").AsInteger();
    // True for a termination in the reference month or an earlier one. The lower limit keeps out a
    // termination month that is empty or zero.
    const bool rescindido = anoMesResc > 150001 && anoMesResc <= refMes;
    const std::string movimento = Trim(r.FN("BDMOVRESCSEFIP").AsString());
    const bool movFGTS = Em(movimento, {"I1", "I2", "I3", "I4", "I5", "L"});
    const bool ampla = Em(FModalidadeS, {" ", "1", "9"});
    // Returns zeros, adds a notice and sets wRemZerada, which makes the 13th-salary remuneration
    // below one cent when it would be zero. The remuneration must therefore be settled before it.
    const auto zerada = [&](const char *prTexto) {
        wRemZerada = true;
        FInconsistencias_JOV->Add_Informativo("Empresa: " + S(emp) + ". Colaborador: " + S(col) + prTexto);
        return kZeros15;
    };
    // Stays at zero unless the branch for a terminated worker fills it. The later choices test its
    // amounts for being positive or non-zero, so for other workers they fall through to the
    // amounts of the row.
    TBasesInss b;
    std::string remuneracao;
    if (decimo)
        remuneracao = kZeros15;
    else if (cat == 5 || (cat >= 11 && cat <= 18) || (cat >= 22 && cat <= 25)) {
        // The FGTS base is used when positive, otherwise the social security base.
        if (wAfastamentoMaternidade && contrCol == 1) {
            remuneracao = Centavos(baseFgtsFol <= Currency() ? baseInss : baseFgtsFol);
            if (!wMudaOcorrencia)
                wDeveExpINSS = false;
        } else
            remuneracao = Centavos(baseInss);
    } else if (refMes < 200903)
        remuneracao = Centavos(baseFgtsFol);
    else if (!rescindido)
        remuneracao = baseFgtsFol.IsZero() && complementar && wTemBeneficio ? kUmCentavo : Centavos(baseFgtsFol);
    else {
        b = BasesInssRescindido(emp, col, r.FN("bdCODTPCC").AsInteger());
        // For a terminated worker the first source that fits wins. Prior notice in the SEFIP's GPS
        // takes the sums of mark 1. Next come the sums of mark 0 for a complementary payroll with
        // modality 1, the FGTS base when neither the modality nor the movement is one of the
        // excluded cases, then a positive mark 0 base and the termination base. With none left,
        // the remuneration is reported as zero.
        if (!b.wBAvPrev.IsZero())
            remuneracao = Currency() <= b.wBaseInss1 ? Centavos(b.wBaseInss1)
                                                     : zerada(" - Remuneração sem 13º salário negativa.");
        else if (complementar && FModalidadeS == "1")
            remuneracao = Currency() <= b.wBaseInss0
                              ? Centavos(b.wBaseInss0.IsZero() && Currency() < baseInss ? baseInss : b.wBaseInss0)
                              : zerada(" - Remuneração sem 13º salário negativa.");
        else if (FModalidadeS != "1" && !movFGTS && !baseFgtsFol.IsZero())
            remuneracao = Centavos(baseFgtsFol);
        else if (Currency() < b.wBaseInss0)
            remuneracao = Centavos(b.wBaseInss0);
        else if (!r.FN("BDBINSSAPFN").AsCurrency().IsZero())
            remuneracao = Centavos(r.FN("BDBINSSAPFN").AsCurrency());
        else
            remuneracao = zerada(" - Remuneração sem 13º salário zerada.");
    }
    const Currency baseFgts13 = r.FN("bdbasefgts13").AsCurrency();
    std::string remuneracao13;
    const auto decimoZerado = [&]() {
        FInconsistencias_JOV->Add_Informativo("Empresa: " + S(emp) + ". Colaborador: " + S(col) +
                                              " - Remuneração 13º salário zerada.");
        return kUmCentavo;
    };
    // In the 13th-salary file the remuneration is set to zeros without calling zerada, so this
    // field is zeros too. In a monthly file a negative base is written as zeros, or as one cent
    // beside a remuneration reported as zero.
    if (baseFgts13 < Currency() || decimo)
        remuneracao13 = wRemZerada ? decimoZerado() : kZeros15;
    else if (wRemZerada && baseFgts13.IsZero())
        remuneracao13 = decimoZerado();
    else
        remuneracao13 = Centavos(baseFgts13);

    // Contribution withheld from the worker.
    const Currency valInss = r.FN("BDVALINSS").AsCurrency(), valInss13 = r.FN("BDVALINSS13").AsCurrency(),
                   valInssC13 = r.FN("BDVALINSSC13").AsCurrency(), valInss13FC = r.FN("BDVALINSS13FC").AsCurrency(),
                   inssAp = r.FN("BDINSSAPFN").AsCurrency() + r.FN("BDINSS13APFN").AsCurrency();
    // Zeros unless wExpValDescSeg asks for the amount. A complementary payroll of code 650 or
    // category 111 prefers the sums of mark 1, then those of mark 0, then the row's own values. In
    // the month of termination the termination amounts apply, and other files use the monthly or
    // 13th-salary contribution.
    std::string descontado;
    if (!wExpValDescSeg)
        descontado = kZeros15;
    else if (complementar && (FCodRec == 650 || catESocial == 111))
        descontado = Centavos(Currency() < b.wValorInss1   ? valInss13FC + b.wValorInss1
                              : Currency() < b.wValorInss0 ? valInss13FC + b.wValorInss0
                                                           : valInss + valInss13);
    else if (anoMesResc == refMes) {
        Currency v = inssAp;
        if (FCodRec != 650 && complementar && ampla) {
            // For a complementary payroll the union of procedures replaces the row's amount when
            // it is positive: mark 1 with its 13th salary first, mark 0 next. If neither is
            // positive, the termination amounts of the row remain.
            if (Currency() < b.wValorInss1 + b.wValorInss131)
                v = b.wValorInss1 + b.wValorInss131;
            else if (Currency() < b.wValorInss0 + b.wValorInss130)
                v = b.wValorInss0 + b.wValorInss130;
        }
        descontado = Centavos(v);
    } else if (decimo)
        descontado = Centavos(valInss13);
    else if (FCodRec != 115 || !complementar)
        descontado = Centavos(valInss + valInssC13);
    else
        descontado = Centavos(Currency() < valInssC13 && valInssC13 != valInss13 ? valInss + valInssC13 : valInss);

    // Contribution base.
    const Currency baseInss13 = r.FN("BDBASEINSS13").AsCurrency(), calc13 = r.FN("bdbaseinsscalc13").AsCurrency(),
                   binssC13 = r.FN("BDBINSSC13").AsCurrency();
    // Adds one cent to the amount: 100.00 has Raw() 1000000, which gives 10000 hundredths plus 1
    // and is written as "000000000010001".
    const auto maisUmCentavo = [](Currency c) { return TExportacaoSefipDBMGR::fFormataInt(c.Raw() / 100 + 1, 15, false); };
    // In a monthly file, zeros unless wDeveExpINSS is set. Code 650 writes a base just when the
    // complementary file is generated. In other complementary payrolls a base equal to the FGTS
    // base goes out one cent higher, while a different one is written as it is; departures I1 to
    // I5 and L write zeros, and category 111 adds its 13th-salary base.
    std::string baseContrib;
    if (decimo)
        baseContrib = Centavos(baseInss13);
    else if (!wDeveExpINSS)
        baseContrib = kZeros15;
    else if (FCodRec == 650)
        baseContrib = gera650 ? maisUmCentavo(baseInss) : kZeros15;
    else if (complementar)
        baseContrib = catESocial == 111         ? Centavos(baseInss + calc13)
                      : movFGTS                 ? kZeros15
                      : baseInss != baseFgtsFol ? Centavos(baseInss)
                                                : maisUmCentavo(baseInss);
    else
        baseContrib = Centavos(baseInss);

    // 13th-salary base of the movement's competence.
    const bool dezembro = refMes % 100 == 12, iniDez = FRefIni && FRefIni->AnoMes() % 100 == 12,
               fimDez = FRefFim && FRefFim->AnoMes() % 100 == 12;
    const int dias = r.FN("BDDIASTRABMES").AsInteger();
    // Outside December the base is zero, unless the worker is terminated, has category 107, 108 or
    // 111, or the period starts or ends in December. A negative base becomes zero, or one cent for
    // a terminated worker with 15 days or more. After that the order is BDBINSSC13, mark 0 for
    // modality 1, mark 1, mark 0, and last the row's base.
    std::string base13Mov;
    if (decimo || (!complementar && catESocial == 111)) {
        Currency anual;
        TSQLMGR q(nullptr);
        // The text is built with the year and "12", so a reference of 201403 asks for 201412 and
        // brings the bases of the year.
        q.CommandText("select * from SP_QRHF_DADOS_INSS_13('BDCODEMP = " + S(emp) + "','BDCODCOL = " + S(col) + "'," +
                      S(refMes / 100) + "12) ");
        for (q.First(); !q.Eof(); q.Next())
            anual += q.FN("BDBASEINSS13").AsCurrency();
        // Takes the larger of the calculated base and the year's sum, so neither source can lower
        // the other.
        base13Mov = Centavos(std::max(calc13, anual));
    } else if (!dezembro && !rescindido && !EmInt(catESocial, {107, 108, 111}) && !iniDez && !fimDez)
        base13Mov = kZeros15;
    else if (baseInss13 < Currency())
        base13Mov = !rescindido || dias < 15 ? kZeros15 : kUmCentavo;
    else if (Currency() < binssC13)
        base13Mov = Centavos(binssC13);
    else if (FModalidadeS == "1" && FCodRec != 650 && !b.wBaseInss130.IsZero())
        base13Mov = Centavos(b.wBaseInss130);
    else if (!b.wBaseInss131.IsZero())
        base13Mov = Centavos(b.wBaseInss131);
    else if (!b.wBaseInss130.IsZero())
        base13Mov = Centavos(b.wBaseInss130);
    else
        base13Mov = Centavos(baseInss13);
    // In the month of termination these categories must not show an empty 13th-salary base if the
    // worker earned a share: with 15 days worked, or an admission in December, zeros are raised to
    // one cent. Reasons H and N1 to N3 are left at zeros. This compares the finished text, so it
    // must follow the choices above.
    if (anoMesResc == refMes && !movimento.empty() && movimento != "H" && base13Mov == kZeros15 &&
        EmInt(cat, {1, 4, 6, 7, 12, 19, 20, 21, 26}) && !Em(movimento, {"N1", "N2", "N3"})) {
        const TField adm13 = r.FN("BDDATAADMCOL");
        if (dias >= 15 || (!adm13.IsNull() && adm13.AsDateTime().Month() == 12))
            base13Mov = kUmCentavo;
    }
    // 13th-salary base for the GPS of competence 13.
    std::string base13Gps;
    // A December termination writes the calculated base unless BDTIPOMOV is 1. Otherwise a period
    // touching December needs a positive BDBINSSC13 or, in a complementary payroll, a positive
    // BDBASEINSS13.
    if (dezembro && rescindido)
        base13Gps = r.FN("BDTIPOMOV").AsInteger() == 1 ? kZeros15 : Centavos(calc13);
    else if ((dezembro || iniDez || fimDez) && (Currency() < binssC13 || (complementar && Currency() < baseInss13)))
        base13Gps = Centavos(calc13);
    else
        base13Gps = kZeros15;

    // Occurrence field.
    std::string ocorrencia = wocorencia == "0" ? "" : wocorencia;
    // Both tests change the field alone, after the amounts are settled: wocorencia keeps its
    // value, and the amount withheld is not worked out again.
    if (catESocial == 102)
        ocorrencia = "5";
    if (wCalcInssIntegral && ocorrencia != "5" && contrCol == 1)
        ocorrencia = "5";
    // No occurrence is two blanks, and a digit is filled to two positions.
    ocorrencia = ocorrencia.empty() ? "  " : Esq(ocorrencia, 2);
    // The identification part ends at 167 characters. Remuneration and 13th salary take 30, two
    // blanks and the occurrence 4, the four other amounts 60, and with 98 blanks the line reaches
    // 359 before Fecha closes it.
    wRetorno +=
        remuneracao + remuneracao13 + "  " + ocorrencia + descontado + baseContrib + base13Mov + base13Gps + Branco(98);

    // The checks.
    std::string cauda;
    if (terc == 4)
        cauda = "Terceiro/autônomo: " + wcodigo + " - " + wnome + ".";
    else
        cauda = "Empresa: " + S(emp) + " - " + nomeEmp + (contrCol == 1 ? ". Contribuinte: " : ". Colaborador: ") +
                wcodigo + " - " + wnome + ".";
    // The tail names the worker, so messages must end with a blank for the two to read as one
    // sentence.
    auto erro = [&](const std::string &t) { FInconsistencias_JOV->Add_Erro(t + cauda); };
    if (catA && ctps == "0000000")
        erro("[Campo obrigatório] Número da CTPS. ");
    if (catA && serie == "00000")
        erro("[Campo obrigatório] Número da série da CTPS. ");
    if (catNasc && nasc == "00000000")
        erro("[Campo obrigatório] Data de nascimento não informada. ");
    if (cat == 0)
        erro("[Campo obrigatório] Categoria não informada. ");
    if (cbo == "00000")
        erro("[Campo obrigatório] C.B.O. não informado. ");

    if (cat >= 1 && cat <= 7)
        pRegistro14();
    // Line and key share worker and company, and "30" sorts below the "32" of the movements, so a
    // worker comes before his own movements although they were added earlier.
    pAddRegistro(Fecha(wRetorno), ordem + "30", emp);
}

// Adds up the bases and contributions of a terminated worker from up to four procedures. Rows with
// BDGPSSEFIP 1 go to the fields ending in 1 or 131, the others to those ending in 0 or 130. With
// no rows the structure keeps its initial values.
TBasesInss TExportacaoSefipDBMGR::BasesInssRescindido(int prEmp, int prCol, int prCodTPCC) {
    TBasesInss b;
    const std::string e = "'BDCODEMP = " + S(prEmp) + "'", c = "'BDCODCOL = " + S(prCol) + "'";
    const std::string ref = S(FReferencia->AnoMes()), pag = S(FRefPagamento ? FRefPagamento->AnoMes() : 0);
    // The procedures share one column list, as the parts of a union must agree in number and order
    // of columns.
    const std::string campos = "select BDGPSSEFIP, BDBINSSAPFN, BDINSSAPFN, BDBINSSFEFOLFN, BDINSSFEFOLFN, BDBAVPREV, "
                               "BDBINSS13FN, BDINSS13FN from ";
    const bool tomador = EmInt(FCodRec, kTomadores);
    // For the takers' codes the FT and FTC parts are limited to the row's taker; a code below 1
    // looks for rows without a taker. FN and FC take no such filter, which is why they join just
    // when the row has no taker.
    const std::string filtroTom =
        tomador ? (prCodTPCC < 1 ? " where BDCODTPCC is null" : " where BDCODTPCC = " + S(prCodTPCC)) : "";
    const std::string FN = campos + "SP_QRHF_DADOS_INSS_FN(" + e + "," + c + "," + ref + ",1) ";
    const std::string FT = campos + "SP_QRHF_DADOS_INSS_FT(" + e + "," + c + "," + ref + ",1) " + filtroTom;
    const std::string FC = campos + "SP_QRHF_DADOS_INSS_FC(" + e + "," + c + "," + ref + "," + pag + ",1) ";
    const std::string FTC = campos + "SP_QRHF_DADOS_INSS_FTC(" + e + "," + c + "," + ref + "," + pag + ",1) " + filtroTom;
    const bool complementar = fFolhaComplementar();
    // A complementary payroll with these modalities also adds the procedures of the normal
    // payroll, except for code 650.
    const bool amplo = Em(FModalidadeS, {" ", "1", "9"}) && FCodRec != 650;
    const bool semTomador = FClientSefip->FN("bdCODTPCC").AsInteger() < 1;
    std::vector<std::string> partes;
    if (tomador && complementar)
        partes = semTomador ? (amplo ? std::vector<std::string>{FTC, FC, FT, FN} : std::vector<std::string>{FTC, FC})
                            : (amplo ? std::vector<std::string>{FTC, FT} : std::vector<std::string>{FTC});
    else if (tomador)
        partes = semTomador ? std::vector<std::string>{FT, FN} : std::vector<std::string>{FT};
    else if (complementar)
        partes = amplo ? std::vector<std::string>{FC, FTC, FN, FT} : std::vector<std::string>{FC, FTC};
    else
        partes = {FN, FT};
    std::string sql;
    // The parts are joined with "union all" because a plain union would drop equal rows, and two
    // equal amounts from different procedures must both be counted.
    for (const std::string &p : partes)
        sql += (sql.empty() ? "" : " union all ") + p;
    std::unique_ptr<TSQLMGR> local;
    // Uses the shared query when there is one. Otherwise a local one is created and freed on
    // return, so no result may be kept from it.
    if (!wDaoLiminar)
        local = std::make_unique<TSQLMGR>(nullptr);
    TSQLMGR &q = wDaoLiminar ? *wDaoLiminar : *local;
    q.CommandText(sql);
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency base = q.FN("BDBINSSAPFN").AsCurrency() + q.FN("BDBINSSFEFOLFN").AsCurrency();
        const Currency valor = q.FN("BDINSSAPFN").AsCurrency() + q.FN("BDINSSFEFOLFN").AsCurrency();
        if (q.FN("BDGPSSEFIP").AsInteger() == 1) {
            // Prior notice is summed for mark 1 alone; pRegistro30 uses it to decide whether the
            // mark 1 base is the remuneration.
            b.wBaseInss1 += base, b.wValorInss1 += valor, b.wBAvPrev += q.FN("BDBAVPREV").AsCurrency();
            b.wBaseInss131 += q.FN("BDBINSS13FN").AsCurrency(), b.wValorInss131 += q.FN("BDINSS13FN").AsCurrency();
        } else {
            b.wBaseInss0 += base, b.wValorInss0 += valor;
            b.wBaseInss130 += q.FN("BDBINSS13FN").AsCurrency(), b.wValorInss130 += q.FN("BDINSS13FN").AsCurrency();
        }
    }
    return b;
}

// --- record 32: movement ----------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro32(int prEmp, int prCol, TSQLMGR *prClient, bool prDataMov) {
    // Gives an empty text when the dataset is missing, at its end, without the column, or on
    // another worker's row, so callers may pass one that did not find the worker. Dates come as
    // dd/mm/yyyy: "05/03/2009" stripped of its signs is then the "05032009" the record needs.
    const auto GetCampoSituacaostr = [&](const char *prCampo) -> std::string {
        if (!prClient || prClient->IsEmpty() || prClient->Eof() || prClient->FindField(prCampo) < 0 ||
            prClient->FN("BDCODEMP").AsInteger() != prEmp || prClient->FN("BDCODCOL").AsInteger() != prCol)
            return "";
        const TField f = prClient->FN(prCampo);
        if (f.IsNull())
            return "";
        if (f.DataType() == VarType::Date)
            return FormatDateTime("dd/mm/yyyy", f.AsDateTime());
        return f.AsString();
    };
    const auto DataDoTexto = [](const std::string &t) { return ParseDate(Trim(t)); };
    const std::string motivo = Trim(GetCampoSituacaostr("bdmotivo"));
    const bool gera650 = GetObjBloqueioExpSefip()->GeraArquivoComp;
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    TSQLMGR &r = *FClientSefip;
    // A 650 file generated without the complementary option skips movements without a reason and
    // the departures listed, situations that ended before the payment month, and workers
    // transferred in that month. An empty or zero end date counts as still open.
    if (FCodRec == 650 && !gera650) {
        if (Em(motivo, {"H", "I1", "I2", "I3", "I4", "I5", "J", "K", "L"}) || motivo.empty())
            return;
        const auto fim = DataDoTexto(GetCampoSituacaostr("bddatafim"));
        if (fim && fim->Days() > 0 && fim->Year() * 100 + fim->Month() < refPag)
            return;
        if (!r.FN("BDDATATRF").IsNull()) {
            const TDateTime t = r.FN("BDDATATRF").AsDateTime();
            if (t.Year() * 100 + t.Month() == refPag)
                return;
        }
    }
    const std::string motivoLimpo = Sinais(motivo);
    // From September 2015 on O3 is not written, and P3 just when the benefit is granted; the
    // complementary option lifts both limits.
    if (!gera650 && FReferencia->AnoMes() > 201508 &&
        (motivoLimpo == "O3" || (motivoLimpo == "P3" && UpperCase(Trim(GetCampoSituacaostr("bdbenefdeferido"))) != "TRUE")))
        return;
    // The record is written for the worker of the current FClientSefip row, while prEmp and prCol
    // serve to check the owner of the situation row. Both must refer to the same worker.
    const int emp = r.FN("bdcodemp").AsInteger(), col = r.FN("bdcodcol").AsInteger();
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string cnpjEmp = FClientEmpresas->FN("bdCNPJEMP").AsString();
    std::string wRetorno = "32" + ftipoInscricao(cnpjEmp) + Inscricao(cnpjEmp);
    std::string ordem = "1" + ftipoInscricao(cnpjEmp) + Inscricao(cnpjEmp);
    if (EmInt(FCodRec, kTomadores)) {
        pCarregaTomador(emp, r.FN("bdCODCENTRO").AsInteger(), r.FN("bdCODTPCC").AsInteger());
        const std::string wAux = ftipoInscricao(FDadosTomador.Fcnpjtom) + Inscricao(FDadosTomador.Fcnpjtom);
        wRetorno += wAux;
        ordem += wAux;
    } else {
        wRetorno += " " + Branco(14);
        ordem += "0" + std::string(14, '0');
    }
    if (!TemClientColaboradores() || !FClientColaboradores->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        return;
    TSQLMGR &c = *FClientColaboradores;
    const bool complementar = fFolhaComplementar();
    // Decides whether the movement has a date. A normal payroll is dated; a complementary one
    // needs the caller's request or modality 9, and the latter does not count when pRegistro30 has
    // set FModNoveComFGTSCompl.
    const bool datado = !complementar || prDataMov || (FModalidadeS == "9" && !FModNoveComFGTSCompl);
    const bool saidaFGTS = Em(motivo, {"I1", "I2", "I3", "I4", "I5", "L"});
    // A value that sorts below "0", such as an empty text, is cleared, and so is one whose reason
    // is not a departure I1 to I5 or L. For those departures 1 and 2 give "S" and the rest "N".
    std::string windfgts = GetCampoSituacaostr("BDINDFGTS");
    if (windfgts < "0")
        windfgts.clear();
    else if (!saidaFGTS)
        windfgts.clear();
    else
        windfgts = Trim(windfgts) == "1" || Trim(windfgts) == "2" ? "S" : "N";
    const std::string dataStr = GetCampoSituacaostr("bddatastr");
    if (datado) {
        if (complementar && FModalidadeS == " ") {
            if (FCodRec == 650)
                windfgts = " ";
            else {
                // For a complementary payroll with blank modality the indicator is decided again
                // by date: in the reference month a departure gives "S" and another reason "C".
                // Another month, or a date that cannot be read, leaves it blank.
                const auto d = DataDoTexto(dataStr);
                windfgts = d && d->Year() * 100 + d->Month() == GetReferencia() ? (saidaFGTS ? "S" : "C") : " ";
            }
        }
    } else
        windfgts = FCodRec == 640 || FCodRec == 660 ? "N" : "C";
    const std::string pis = Esq(Sinais(c.FN("BDPIS").AsString()), 11);
    const std::string adm = Esq(Sinais(c.FN("BDADM").AsString()), 8);
    const std::string cat = Esq(Sinais(c.FN("BDCATEGORIA").AsString()), 2);
    const std::string dataMov = datado ? Esq(Sinais(dataStr), 8) : Branco(8);
    // The registrations end at 32 characters, the worker's data and the movement take 102, and 225
    // blanks bring the line to 359 for Fecha to close.
    wRetorno += pis + adm + cat + fFormataStr(c.FN("BDNOME").AsString(), 70) + Esq(motivoLimpo, 2, ' ') + dataMov +
                fFormataStr(windfgts, 1) + Branco(225);
    // The date behind "32" puts a worker's movements in order of time. An undated one has blanks
    // of the same width, which sort before digits.
    ordem += pis + AnoMesDia(adm) + cat + "32" + (datado ? AnoMesDia(dataMov) : Branco(8));
    const int categoria = Inteiro(c.FN("BDCATEGORIA").AsString());
    // A contributor outside categories 1 to 7 has just the listed reasons written. An empty reason
    // is not among them, so the undated movement of a complementary payroll is dropped for him.
    if (c.FN("BDCONTRCOL").AsInteger() == 1 && !(categoria >= 1 && categoria <= 7) &&
        !Em(motivoLimpo, {"U3", "Q1", "Q2", "Q4", "Q5", "Q6", "Z1", "O1", "O2", "O3", "P1", "P2", "P3", "R", "W", "Y",
                          "Z2", "Z3", "Z4", "Z5", "Z6"}))
        return;
    pAddRegistro(Fecha(wRetorno), ordem, emp);
}

// --- record 90: trailer -----------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro90() { pAddRegistro(Fecha("90" + std::string(51, '9') + Branco(306)), "2", 0); }

} // namespace folha
