// The methods behind the import vocabulary: dates, reference months, look-ups, conversions and
// descriptions of the web-HR field formulas.
#include "import/webhr/uParserZubra.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uSindAvPrevMGR.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace folha {

const char *const cListaCombos_Zubra[12] = {"012345678", "012345",  "01234", "012345", "01234", "123456789",
                                            "012345678", "0123456", "01",    "12348",  "123",   " 1234"};
const char *const cListaCombos_Tolvo[12] = {"123478560", "523140",  "17548", "315420", "21430", "190526783",
                                            "012345678", "0123645", "23",    "01234",  "102",   "01234"};

namespace {

bool SoDigitos(const std::string &s) {
    const std::string t = Trim(s);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

//! The text as an integer, 0 when it is not one.
int IntOu0(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? static_cast<int>(v) : 0;
}

//! The text as an integer, raising the conversion error when it is not one.
int IntEstrito(const std::string &s) {
    int64_t v = 0;
    if (!TextToInt64(Trim(s), v))
        throw EDadosInvalidos("'" + s + "' não é um valor inteiro válido");
    return static_cast<int>(v);
}

//! The first column of the first row, null when there is none.
Variant Primeiro(const std::string &sql, const std::vector<Variant> &params) {
    const TQueryResult r = ConexaoAtual()->Query(sql, params);
    if (r.rows.empty() || r.rows[0].empty())
        return Variant();
    return r.rows[0][0];
}

std::string TextoOuVazio(const Variant &v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }

//! A date text dd/mm/yyyy read as a date.
std::optional<TDateTime> Data(const std::string &s) {
    const std::string t = Trim(s);
    if (t.size() < 8 || t.size() > 10)
        return std::nullopt;
    return ParseDate(t);
}

//! A date text read strictly (the conversion error of the run-time library otherwise).
TDateTime DataEstrita(const std::string &s) {
    if (auto d = Data(s))
        return *d;
    throw EDadosInvalidos("'" + s + "' não é uma data válida");
}

std::string MesDe(TDateTime d) { return std::to_string(d.Year() * 100 + d.Month()); }

TDateTime IncDia(TDateTime d, int dias) { return d + dias; }

} // namespace

int TParserZUBRA::RefEmUso() const { return FReferencia > 0 ? FReferencia : RefMicroTela(); }

// --- dates ----------------------------------------------------------------------------------------------

std::string TParserZUBRA::ConverteDataTiraTraco(const std::string &prData, bool prComSeparador) {
    const std::string sep = prComSeparador ? "/" : "";
    if (std::count(prData.begin(), prData.end(), '-') == 2 && prData.size() == 10) {
        const std::vector<std::string> p = SplitString(prData, '-');
        if (p[0].size() == 2)
            return p[0] + sep + p[1] + sep + p[2];
        return p[2] + sep + p[1] + sep + p[0];
    }
    // Eight digits of day, month and year; another text of eight characters ("2024-3-5") is no such date.
    if (prData.size() == 8 &&
        std::all_of(prData.begin(), prData.end(), [](unsigned char c) { return std::isdigit(c); }))
        return prData.substr(0, 2) + sep + prData.substr(2, 2) + sep + prData.substr(4, 4);
    return prData;
}

bool TParserZUBRA::ValorValido(std::string &prTexto, bool prNumerico, bool prZeroSeErro) {
    prTexto.erase(std::remove(prTexto.begin(), prTexto.end(), '\''), prTexto.end());
    const bool ok = prNumerico ? SoDigitos(prTexto) : !Trim(prTexto).empty();
    if (!ok && prNumerico && prZeroSeErro)
        prTexto = "0";
    return ok;
}

std::string TParserZUBRA::IntDateToDate(int prDataInt) {
    return FormatDateTime("dd/mm/yyyy", TDateTime(static_cast<double>(prDataInt)));
}

int TParserZUBRA::DateToRefInt(const std::string &prData) {
    if (prData == "00/00/0000" || prData.empty())
        return 0;
    std::string t;
    if (prData.find('/') != std::string::npos)
        t = prData.substr(std::min<size_t>(6, prData.size()), 4) + prData.substr(std::min<size_t>(3, prData.size()), 2);
    else
        t = prData.substr(0, 4) + prData.substr(std::min<size_t>(4, prData.size()), 2);
    return IntEstrito(t);
}

std::string TParserZUBRA::InverteRef(const std::string &prRef) {
    const std::string t =
        (prRef.size() > 3 ? prRef.substr(3, 4) : "") + prRef.substr(0, std::min<size_t>(2, prRef.size()));
    return Trim(t).empty() ? "0" : t;
}

std::string TParserZUBRA::GetPrimeiroDiaMes(const std::string &prRef) {
    if (prRef.find('/') == std::string::npos)
        return "01/" + (prRef.size() > 4 ? prRef.substr(4, 2) : "") + "/" +
               prRef.substr(0, std::min<size_t>(4, prRef.size()));
    return "01/" + prRef;
}

Variant TParserZUBRA::GetDataVazia(const std::string &prData) {
    const std::string t = Trim(prData);
    if (prData.empty() || prData == "0000-00-00" || prData == "0000/00/00" || prData == "00/00/0000" ||
        prData == "00:00:00" || t == "/  /" || t == "-  -")
        return Variant(0);
    const std::string c = Trim(ConverteDataTiraTraco(prData, true));
    if (c.empty() || c.size() < 8 || c.size() > 10)
        return Variant(0);
    const auto d = ParseDate(c);
    return Variant(d ? *d : TDateTime());
}

Variant TParserZUBRA::GetFimPrazo(const std::string &prDataAdmissao, const std::string &prQdeDiasPrazo1,
                                  const std::string &prQdeDiasPrazo2) {
    std::string texto = prDataAdmissao;
    if (texto.find('/') == std::string::npos && texto.find('-') == std::string::npos && !Trim(texto).empty())
        texto = IntDateToDate(IntEstrito(texto));
    const std::string c = ConverteDataTiraTraco(texto, true);
    std::string dias1 = prQdeDiasPrazo1, dias2 = prQdeDiasPrazo2;
    if (Trim(c).empty() || !ValorValido(dias1, true))
        return Variant(0);
    TDateTime fim = DataEstrita(c) + IntOu0(dias1);
    if (ValorValido(dias2, true))
        fim = fim + IntOu0(dias2);
    return Variant(FormatDateTime("dd/mm/yyyy", fim));
}

int TParserZUBRA::GetQdeDiasPeriodo(const std::string &prDataIniPer, const std::string &prDataFimPer) {
    const Variant ini = GetDataVazia(prDataIniPer), fim = GetDataVazia(prDataFimPer);
    if (ini.Type() != VarType::Date || fim.Type() != VarType::Date || ini.AsDateTime().IsNull() ||
        fim.AsDateTime().IsNull())
        return 0;
    return static_cast<int>(fim.AsDateTime().DateNumber() - ini.AsDateTime().DateNumber()) + 1;
}

TDateTime TParserZUBRA::GetDataCol(const std::string &prDataAdm) {
    std::string texto = prDataAdm;
    if (texto.find('/') == std::string::npos && texto.find('-') == std::string::npos)
        texto = IntDateToDate(IntEstrito(texto));
    TDateTime d = DataEstrita(ConverteDataTiraTraco(texto, true));
    const int ref = RefMicroTela();
    if (d.Referencia() < ref)
        d = TDateTime::EncodeDate(ref / 100, ref % 100, 1);
    return d;
}

namespace {
bool DiaUtil(TDateTime d) {
    const int semana = (d.DateNumber() + 6) % 7; // 0 Sunday ... 6 Saturday (30/12/1899 was a Saturday)
    if (semana == 0 || semana == 6)
        return false;
    const Variant feriado = Primeiro("select count(*) from QRH_BASE_TFERIADOS where BDDATAFER = ?", {Variant(d)});
    return feriado.IsNull() || feriado.AsInteger() == 0;
}
} // namespace

TDateTime TParserZUBRA::GetDiaHomologacao(const std::string &prData, const std::string &prCodPRes) {
    const int dias = IntOu0(TextoOuVazio(
        Primeiro("select BDDIASPAGPRES from QRH_BASE_TPREPRESC where BDCODPRES = ?", {Variant(IntOu0(prCodPRes))})));
    TDateTime d = DataEstrita(ConverteDataTiraTraco(prData, true));
    if (dias != 0) {
        d = d + (dias - 1);
        while (!DiaUtil(d))
            d = d - 1;
    } else {
        d = d + 1;
        while (!DiaUtil(d))
            d = d + 1;
    }
    return d;
}

namespace {
//! The notice's days for the years of service (Lei 12.506/2011): 3 a completed year, the first one only
//! when the company counts it, 60 at most.
int RetornaQtdDias(TDateTime prAdmissao, TDateTime prNotificacao, bool prContaPrimeiroAno) {
    int dias = 0;
    bool pular = !prContaPrimeiroAno;
    int y, m, dd;
    prAdmissao.DecodeDate(y, m, dd);
    for (int n = 1;; ++n) {
        const int dia = std::min(dd, DaysInMonth(y + n, m));
        if (TDateTime::EncodeDate(y + n, m, dia) > prNotificacao)
            break;
        if (pular) {
            pular = false;
            continue;
        }
        dias += 3;
        if (dias >= 60)
            return 60;
    }
    return dias;
}
} // namespace

TDateTime TParserZUBRA::GetDataProjecaoRescisao(const std::string &prCodEmp, const std::string &prCodColZubra,
                                                const std::string &prCodCol, const std::string &prDataNotificacao,
                                                const std::string &prMotivo) {
    if (Trim(prDataNotificacao).empty())
        return TDateTime();
    const TDateTime notificacao = DataEstrita(ConverteDataTiraTraco(prDataNotificacao, true));
    const int empresa = IntOu0(prCodEmp);
    // The company's setting of the month of the notification: whether the first year counts.
    const Variant tipo = Primeiro("select first 1 BDTIPOCALCPROPAVISOPREVIO from QRHF_BASE_TEMPCALC where "
                                  "BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
                                  {Variant(empresa), Variant(notificacao.Referencia())});
    const bool contaPrimeiroAno = !tipo.IsNull() && tipo.AsInteger() != 0;
    int dias = 30;

    std::string filtro = "(COL.BDIDZUBRA = ?)";
    std::vector<Variant> params{Variant(empresa), Variant(IntOu0(prCodColZubra))};
    if (!Trim(prCodCol).empty() && !Trim(prCodColZubra).empty()) {
        filtro = "((COL.BDIDZUBRA = ?) or (COL.BDCODCOL = ?))";
        params.push_back(Variant(IntOu0(prCodCol)));
    } else if (Trim(prCodColZubra).empty()) {
        filtro = "(COL.BDCODCOL = ?)";
        params.back() = Variant(IntOu0(prCodCol));
    }
    const TQueryResult col = ConexaoAtual()->Query(
        "select col.BDDATAADMCOL, vinc.BDCODSINTRAB from QRH_EMP_TCOLCON col left join VW_QRH_EMP_TCOL_VINC vinc on "
        "vinc.BDCODEMP = col.BDCODEMP and vinc.BDCODCOL = col.BDCODCOL where (col.BDCODEMP = ?) and " +
            filtro,
        params);
    const TDateTime admissao = col.rows.empty() ? TDateTime() : col.rows[0][0].AsDateTime();
    const int sindicato = col.rows.empty() || col.rows[0][1].IsNull() ? 0 : col.rows[0][1].AsInteger();

    const Variant iniciativa =
        Primeiro("select BDINIPRES from QRH_BASE_TPREPRESC where BDCODPRES = ?", {Variant(IntOu0(prMotivo))});
    // The notice proportional to the years of service (Lei 12.506/2011): from 13/10/2011 on, 3 days a
    // completed year beyond the 30, up to 90 days in all.
    if (notificacao >= TDateTime::EncodeDate(2011, 10, 13) && !iniciativa.IsNull() && iniciativa.AsInteger() != 0 &&
        !admissao.IsNull()) {
        dias = 30 + RetornaQtdDias(admissao, notificacao, contaPrimeiroAno);
    }
    // The union's rules: the largest number of days among those whose condition holds, 90 at most.
    std::unique_ptr<TSindAvPrevMGR> regras(TSindAvPrevMGR::CreateMgr(nullptr, false));
    regras->Select_Calc("");
    if (regras->SearchKey("BDCODSINTRAB", {Variant(sindicato)})) {
        for (; !regras->Eof() && regras->GetCODSINTRAB() == sindicato; regras->Next()) {
            try {
                const Variant v =
                    Execute(regras->GetCONDSAV(), empresa, std::to_string(FReferencia), "", "", 0, "", nullptr);
                if (v.AsBoolean())
                    dias = std::max(dias, regras->GetDIASAVPRESAV());
            } catch (const std::exception &) {
                // A rule that cannot be evaluated does not count.
            }
        }
        dias = std::min(dias, 90);
    }
    FListaForm.Add(RefMicroTela(), "GetDiasAvPrev(" + prCodEmp + "," + prCodCol + "," + prDataNotificacao + ")",
                   Variant(dias));
    return notificacao + dias;
}

int TParserZUBRA::GetDiasAvisoIndenizado_ZUBRA(const std::string &prCodEmp, const std::string &prCodCol,
                                               const std::string &prDataNotificacao, const std::string &prDataAvPrevio,
                                               const std::string &prDataRescisao, const std::string &prCodPRes) {
    int indice = 0, dias = 0;
    if (FListaForm.FormulaCalculada(
            RefMicroTela(), "GetDiasAvPrev(" + prCodEmp + "," + prCodCol + "," + prDataNotificacao + ")", indice))
        dias = FListaForm.GetFormulaCalc(indice).ValorInteger;
    const std::string aviso = TextoOuVazio(
        Primeiro("select BDAVPREPRES from QRH_BASE_TPREPRESC where BDCODPRES = ?", {Variant(IntOu0(prCodPRes))}));
    if (aviso == "3" || aviso == "4")
        return 0;
    return dias - GetQdeDiasPeriodo(prDataAvPrevio, prDataRescisao);
}

// --- reference and code functions -----------------------------------------------------------------------

std::string TParserZUBRA::GetFaltasNotif(const std::string &prDataRetorno) {
    return Trim(prDataRetorno).empty() ? "FALSE" : "TRUE";
}

int TParserZUBRA::GetTipoDescontoFalta(int prTipo) { return prTipo == 0 ? 1 : prTipo == 1 ? 0 : 9; }

int TParserZUBRA::GetTipoDsrFalta(int prTipo) { return prTipo == 0 ? 1 : prTipo == 1 ? 0 : prTipo == 2 ? 2 : 9; }

int TParserZUBRA::GetRegimePrevidenciario(const std::string &prValue) {
    const int v = IntOu0(prValue);
    return v <= 0 ? 0 : v - 1;
}

std::string TParserZUBRA::GetRefData(const std::string &prData) {
    std::string texto = prData;
    const std::string c = ConverteDataTiraTraco(prData, true);
    if (!ValorValido(texto))
        return "0";
    TEdit_Date_Padrao_JOV data;
    data.SetData(c);
    return data.ValidaData() ? data.GetData_AnoMes() : std::to_string(RefMicroTela());
}

std::string TParserZUBRA::GetRefCartaoPonto(const std::string &prCodEmp, const std::string &prData) {
    std::string texto = prData;
    const std::string c = ConverteDataTiraTraco(prData, true);
    if (!ValorValido(texto) || IntOu0(prCodEmp) == 0)
        return "0";
    const auto d = Data(c);
    std::unique_ptr<TEmpCalc> empCalc(TEmpCalc::CreateMgr(nullptr, false));
    empCalc->Select_FechaMesEmp(IntOu0(prCodEmp), RefEmUso());
    if (empCalc->Eof())
        return d ? MesDe(*d) : std::to_string(RefMicroTela());
    const int fechamento = empCalc->GetFechaMesEmp();
    if (!d)
        return std::to_string(RefMicroTela());
    int mes = d->Month(), ano = d->Year();
    if (fechamento != 30 && fechamento > 0 && fechamento < d->Day()) {
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
    return std::to_string(ano) + StrZero(mes, 2);
}

std::string TParserZUBRA::GetRefDataAdm(const std::string &prCodEmp, const std::string &prCodCol,
                                        const std::string &prData) {
    if (Trim(prData).empty())
        return "0";
    std::string texto = prData;
    if (texto.find('/') == std::string::npos && texto.find('-') == std::string::npos)
        texto = IntDateToDate(IntEstrito(texto));
    const std::string c = ConverteDataTiraTraco(texto, true);
    if (!ValorValido(texto))
        return MesDe(TDateTime::Today());
    const TDateTime d = DataEstrita(c);
    if (IntOu0(prCodEmp) != 0 && IntOu0(prCodCol) != 0) {
        const TQueryResult r =
            ConexaoAtual()->Query("select BDCODEMP, BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                  {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol))});
        if (!r.rows.empty())
            return std::to_string(std::max(d.Referencia(), RefMicroTela()));
    }
    return MesDe(d);
}

std::string TParserZUBRA::GetRefDataNascDep(const std::string &prCodEmp, const std::string &prCodCol,
                                            const std::string &prCodDpn, const std::string &prData) {
    std::string texto = prData;
    const std::string c = ConverteDataTiraTraco(prData, true);
    if (!ValorValido(texto))
        return "0";
    const TDateTime d = DataEstrita(c);
    if (IntOu0(prCodCol) != 0 && IntOu0(prCodDpn) != 0) {
        const TQueryResult r = ConexaoAtual()->Query(
            "select BDCODEMP, BDCODCOL from QRH_EMP_TDEP where BDCODEMP = ? and BDCODCOL = ? and BDCODDPN = ?",
            {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol)), Variant(IntOu0(prCodDpn))});
        if (!r.rows.empty())
            return std::to_string(RefMicroTela());
    }
    return MesDe(d);
}

int TParserZUBRA::GetReferenciaAbonoFerias(const std::string &prDiasAbono, const std::string &prDataFimFerias) {
    if (IntOu0(prDiasAbono) <= 0)
        return 0;
    if (Trim(prDataFimFerias).empty())
        return RefMicroTela();
    // the month of the day after the vacation's last day
    const TDateTime diaSeguinte = IncDia(DataEstrita(ConverteDataTiraTraco(prDataFimFerias, true)), 1);
    return diaSeguinte.Referencia();
}

// --- look-ups ---------------------------------------------------------------------------------------------

std::string TParserZUBRA::GetCodCidade(const std::string &prCodIBGE) {
    if (!SoDigitos(prCodIBGE))
        return "0";
    const std::string r =
        TextoOuVazio(Primeiro("select C.BDCODCID from TCIDADE C where C.BDCODIBGE = ?", {Variant(IntOu0(prCodIBGE))}));
    return r.empty() ? "0" : r;
}

std::string TParserZUBRA::GetCidadeNasc(const std::string &prNome, const std::string &prCodIBGE,
                                        const std::string &prCodPais) {
    if (Trim(prNome).empty() || SoDigitos(prNome)) {
        if (Trim(prCodIBGE).empty())
            return "0";
        return GetCodCidade(prCodIBGE);
    }
    const std::string nome = Trim(prNome); // the database puts both names in capitals, accents too
    auto busca = [&] {
        return TextoOuVazio(Primeiro("select BDCODCID from TCIDADE where upper(BDNOMCID) = upper(?)", {Variant(nome)}));
    };
    std::string r = busca();
    if (r.empty() && IntOu0(prCodPais) > 0) {
        // A city the web HR knows and this system does not is registered on the way.
        ConexaoAtual()->Execute("insert into TCIDADE (BDNOMCID, BDCODPAIS, BDCODUF) values (?, (select first 1 "
                                "BDCODPAIS from TPAIS where BDCODFED = ?), 29)",
                                {Variant(Trim(prNome)), Variant(IntOu0(prCodPais))});
        r = busca();
    }
    return r.empty() ? "0" : r;
}

int TParserZUBRA::GetCodPais(const std::string &prCodPais, bool prJSON) {
    if (!SoDigitos(prCodPais))
        return 0;
    const Variant v = Primeiro(prJSON ? "select BDCODPAIS from TPAIS where BDCODPAISZUBRA = ?"
                                      : "select BDCODPAIS from TPAIS where BDCODFED = ?",
                               {Variant(IntOu0(prCodPais))});
    return v.IsNull() ? 0 : v.AsInteger();
}

int TParserZUBRA::GetCodUFPelaSigla(const std::string &prSigla) {
    if (Trim(prSigla).empty())
        return 0;
    const Variant v = Primeiro("select BDCODUF from TUF where BDSIGLAUF = ?", {Variant(Trim(prSigla))});
    return v.IsNull() ? 0 : v.AsInteger();
}

std::string TParserZUBRA::GetCodColEquivZubra(const std::string &prCodEmp, const std::string &prIDZubra,
                                              const std::string &prCodCol) {
    if (SoDigitos(prCodCol) && IntOu0(prCodCol) > 0)
        return Trim(prCodCol);
    if (!SoDigitos(prCodEmp) || !SoDigitos(prIDZubra))
        return "0";
    const std::vector<Variant> p{Variant(IntOu0(prCodEmp)), Variant(IntOu0(prIDZubra))};
    std::string r =
        TextoOuVazio(Primeiro("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDIDZUBRA = ?", p));
    if (r.empty())
        r = TextoOuVazio(
            Primeiro("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDADMPRELIDZUBRA = ?", p));
    return r.empty() ? "0" : r;
}

std::string TParserZUBRA::GetCodMedEquivZubra(const std::string &prIDZubra, const std::string &prCodMed) {
    if (SoDigitos(prCodMed) && IntOu0(prCodMed) > 0)
        return Trim(prCodMed);
    if (!SoDigitos(prIDZubra))
        return "0";
    const std::string r = TextoOuVazio(
        Primeiro("select BDCODMED from QRH_BASE_TMEDICOS where BDIDZUBRA = ?", {Variant(IntOu0(prIDZubra))}));
    return r.empty() ? "0" : r;
}

int TParserZUBRA::GetCodSitGerAcidTrab(const std::string &prCodESocial) {
    return IntOu0(GetCodigoRegistro("BDCODSITGER", prCodESocial,
                                    "select BDCODSITGER from TCAT_SITGERACTRAB where BDCODSITGERESOC = "));
}

int TParserZUBRA::GetCodCartaoPonto(const std::string &prCodEmp, const std::string &prCodCol,
                                    const std::string &prDia) {
    if (Trim(prCodEmp).empty() || Trim(prCodCol).empty() || Trim(prDia).empty())
        return 0;
    const auto dia = Data(ConverteDataTiraTraco(prDia, true));
    if (!dia)
        return 0;
    const Variant v =
        Primeiro("select BDCODPONTO from QRHP_EMP_PONTO where BDCODEMP = ? and BDCODCOL = ? and BDDATA = ?",
                 {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol)), Variant(*dia)});
    return v.IsNull() ? 0 : v.AsInteger();
}

int TParserZUBRA::GetCodCAT(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prNumero) {
    if (IntOu0(prNumero) > 0)
        return IntOu0(prNumero);
    if (!Trim(prCodEmp).empty() && !Trim(prCodCol).empty()) {
        const Variant v = Primeiro("select max(BDCHAVE) from QRH_EMP_TCAT where BDCODEMP = ? and BDCODCOL = ?",
                                   {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol))});
        const int proximo = (v.IsNull() ? 0 : v.AsInteger()) + 1;
        if (proximo > 0)
            return proximo;
    }
    return 1;
}

int TParserZUBRA::GetChaveCAT(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prIDCat) {
    // A CAT's details name it by company and the CAT's web-HR id alone: the key of that CAT, the same one
    // whose person GetCodColChaveCAT gives.
    if (Trim(prIDCat).empty() && SoDigitos(prCodEmp) && SoDigitos(prCodCol)) {
        const Variant v = Primeiro("select first 1 BDCHAVE from QRH_EMP_TCAT where BDCODEMP = ? and BDIDCATZUBRA = ?",
                                   {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol))});
        return v.IsNull() ? 0 : v.AsInteger();
    }
    if (!SoDigitos(prCodEmp) || !SoDigitos(prCodCol) || !SoDigitos(prIDCat))
        return 0;
    const Variant v = Primeiro("select C.BDCHAVE from QRH_EMP_TCAT C left join QRH_EMP_TCOLCON COL on COL.BDCODEMP = "
                               "C.BDCODEMP and COL.BDCODCOL = C.BDCODCOL where COL.BDCODEMP = ? and COL.BDCODCOL = ? "
                               "and C.BDIDCATZUBRA = ?",
                               {Variant(IntOu0(prCodEmp)), Variant(IntOu0(prCodCol)), Variant(IntOu0(prIDCat))});
    return v.IsNull() ? 0 : v.AsInteger();
}

int TParserZUBRA::GetCodClasse(const std::string &prCodGrupoCla) {
    std::string grupo = prCodGrupoCla;
    if (!ValorValido(grupo, true, false))
        return 1;
    // The class group is this system's (BDGRUPOCLA): its first class stands for it.
    const Variant v = Primeiro("select first 1 BDCODCLA from QRH_BASE_TCLASSE where BDGRUPOCLA = ? order by BDCODCLA",
                               {Variant(IntOu0(grupo))});
    return v.IsNull() ? 0 : v.AsInteger();
}

namespace {
//! This system's class group of a web-HR class group (0 employee, 2 and 3 contributors, 4 intern); empty
//! for any other.
std::string GrupoDoGrupoZubra(const std::string &prGrupo) {
    const int g = IntOu0(prGrupo);
    return g == 0 ? "2" : g == 2 ? "12" : g == 3 ? "9" : g == 4 ? "10" : "";
}
} // namespace

int TParserZUBRA::GetCodClasseContribuinte(const std::string &prGrupo) {
    return GetCodClasse(GrupoDoGrupoZubra(prGrupo));
}

int TParserZUBRA::GetCodClasseGeral(const std::string &prTipo, const std::string &prGrupo) {
    if (IntOu0(prTipo) == 1)
        return GetCodClasse(GrupoDoGrupoZubra(prGrupo));
    return GetCodClasse(ConverteCamposComboBox(3, prGrupo));
}

// --- conversions and descriptions ----------------------------------------------------------------------

std::string TParserZUBRA::ConverteCamposComboBox(int prLista, const std::string &prValor) {
    if (prLista < 1 || prLista > 12 || prValor.empty())
        return "0";
    const std::string zubra = cListaCombos_Zubra[prLista - 1];
    const size_t pos = zubra.find(prValor);
    if (pos == std::string::npos)
        return "0";
    return std::string(1, cListaCombos_Tolvo[prLista - 1][pos]);
}

std::string TParserZUBRA::ConverteCamposJSONTolvo(const std::string &prValor) {
    return !Trim(prValor).empty() && prValor != "null" ? prValor : "0";
}

std::string TParserZUBRA::ConvCatAutonomoEProlaborista(const std::string &prClasse) {
    if (!SoDigitos(prClasse))
        return "0";
    const std::string t = Trim(prClasse);
    return t[0] == '0' ? "11" : t[0] == '1' ? "13" : "0";
}

int TParserZUBRA::GetBanco_ModoPgto(const std::string &prModo) {
    if (prModo == "1")
        return 2;
    if (prModo == "2")
        return 1;
    return IntOu0(prModo);
}

std::string TParserZUBRA::GetNomCidade(const std::string &prCodIBGE) {
    if (!SoDigitos(prCodIBGE))
        return "";
    return TextoOuVazio(Primeiro("select BDNOMCID from TCIDADE where BDCODIBGE = ?", {Variant(IntOu0(prCodIBGE))}));
}

std::string TParserZUBRA::GetNomCidadeNasc(const std::string &prNome, const std::string &prCodIBGE,
                                           const std::string &prPais) {
    const int cid = IntOu0(GetCidadeNasc(prNome, prCodIBGE, prPais));
    if (cid <= 0)
        return "";
    return TextoOuVazio(Primeiro("select BDNOMCID from TCIDADE where BDCODCID = ?", {Variant(cid)}));
}

std::string TParserZUBRA::GetSiglaUFCidadeNasc(const std::string &prNome, const std::string &prCodIBGE,
                                               const std::string &prPais) {
    const int cid = IntOu0(GetCidadeNasc(prNome, prCodIBGE, prPais));
    if (cid <= 0)
        return "";
    return TextoOuVazio(Primeiro(
        "select U.BDSIGLAUF from TCIDADE C, TUF U where (C.BDCODCID = ?) and (C.BDCODUF = U.BDCODUF)", {Variant(cid)}));
}

std::string TParserZUBRA::GetSiglaUF(const std::string &prCodUF) {
    if (!SoDigitos(prCodUF))
        return "";
    return TextoOuVazio(Primeiro("select BDSIGLAUF from TUF where BDCODUF = ?", {Variant(IntOu0(prCodUF))}));
}

std::string TParserZUBRA::GetNomEmp(const std::string &prCodEmp) {
    if (!SoDigitos(prCodEmp))
        return "";
    return TextoOuVazio(Primeiro("select BDNOMEMP from TEMPRESAS where BDCODEMP = ?", {Variant(IntOu0(prCodEmp))}));
}

std::string TParserZUBRA::GetNomMed(const std::string &prCodMed, const std::string &prIDZubra) {
    if (!Trim(prCodMed).empty())
        return TextoOuVazio(
            Primeiro("select BDNOMMED from QRH_BASE_TMEDICOS where BDCODMED = ?", {Variant(IntOu0(prCodMed))}));
    return TextoOuVazio(
        Primeiro("select BDNOMMED from QRH_BASE_TMEDICOS where BDIDZUBRA = ?", {Variant(IntOu0(prIDZubra))}));
}

std::string TParserZUBRA::GetSitGerAcidTrab(const std::string &prCodESocial) {
    return GetDescPeloCodigo("select BDDESCSITGERACTRAB from TCAT_SITGERACTRAB where BDCODSITGERESOC = ", prCodESocial);
}

std::string TParserZUBRA::GetCodigoRegistro(const std::string &prCampoCodigo, const std::string &prValorCampo,
                                            const std::string &prSQL) {
    std::string valor = prValorCampo;
    if (!ValorValido(valor, true))
        return "0";
    // Only the checked number is appended to the statement.
    const TQueryResult r = ConexaoAtual()->Query(prSQL + std::to_string(IntOu0(valor)), {});
    if (r.rows.empty())
        return "0";
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (SameText(r.columns[i].name, prCampoCodigo)) {
            const std::string t = TextoOuVazio(r.rows[0][i]);
            return t.empty() ? "0" : t;
        }
    return "0";
}

std::string TParserZUBRA::GetDescPeloCodigo(const std::string &prSql, const std::string &prCodigo) {
    // Only a number is appended to the statement: any other text gives no description.
    if (!SoDigitos(prCodigo))
        return "";
    return TextoOuVazio(Primeiro(prSql + std::to_string(IntOu0(prCodigo)), {}));
}

} // namespace folha
