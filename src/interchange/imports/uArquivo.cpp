/*
 * Converts the lines of a payroll import file, laid out by a configurable format, into fixed-width
 * native lines. SetFormatoImp has to load the format first, because the conversion takes its
 * columns and separators from the fields it fills. GetArquivoConversao then walks through the
 * lines, lets LeSeparada or LeFixa fill a TLinhaLida, and has LinhaNativa write it out. Company
 * and employee can come from header lines, so they are carried from one line to the next. An
 * employee missing from a line can be looked up in the database by PIS or CPF.
 */
#include "interchange/imports/uArquivo.h"

#include "interchange/imports/uQRHF_BASE_TCONF_IMPCPDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovconn/uConexao.h"

#include <memory>

namespace folha {

namespace {

//! Characters prIni to prFim (1-based, inclusive) of the line; what lies beyond the line is missing.
std::string Campo(const std::string &prLinha, int prIni, int prFim) {
    // A field that starts inside the line but ends beyond it is returned shortened: columns 2 to 4
    // of ABCDE give BCD, and of ABC give BC. Columns left at 0 give an empty text.
    if (prIni < 1 || prFim < prIni || size_t(prIni) > prLinha.size())
        return "";
    return prLinha.substr(size_t(prIni - 1), size_t(prFim - prIni + 1));
}

bool SoDigitos(const std::string &s) {
    // An empty text is not a number here, so a missing field takes the same way as one with
    // letters.
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

//! The text as an integer; 0 when it is not one.
long long Numero(const std::string &s) {
    int64_t n = 0;
    return TextToInt64(Trim(s), n) ? n : 0;
}

// An empty text also counts as zeros, as no other character is found in it.
bool SoZeros(const std::string &s) { return s.find_first_not_of('0') == std::string::npos; }

std::string Digitos(const std::string &s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

//! The digits of a document with the mask of its kind: CPF (11), CEI (12) or CNPJ/CAEPF (14); "" otherwise.
std::string Mascarado(const std::string &d) {
    // An 11-digit PIS has the length of a CPF and gets that mask too: 12345678901 becomes
    // 123.456.789-01.
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    if (d.size() == 12)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 5) + "/" + d.substr(10, 2);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
               d.substr(12, 2);
    return "";
}

//! The text left-filled to prLargura with prPreenche repeated (the header identifier's test).
std::string PreencheEsquerda(const std::string &prTexto, const std::string &prPreenche, int prLargura) {
    // The whole filler is put in front each time, so the result can overshoot and is then cut to
    // its last characters: AB filled with itself to width 5 grows to ABABAB and ends as BABAB. A
    // text longer than the width is cut in the same way.
    std::string r = prTexto;
    if (prPreenche.empty())
        return r;
    while (int(r.size()) < prLargura)
        r = prPreenche + r;
    return r.substr(r.size() - size_t(std::max(prLargura, 0)));
}

//! The first and last day of the competence (MM/YYYY) as quoted mm/dd/yyyy texts; false without a competence.
bool Periodo(const std::string &prCompetencia, std::string &prIni, std::string &prFim) {
    // For 02/2024 the texts are '02/01/2024' and '02/29/2024', quotes included, ready to stand in
    // SQL. On false both outputs keep what the caller had put in them.
    const std::string c = Trim(prCompetencia);
    if (c.size() != 7 || c[2] != '/')
        return false;
    const int mes = int(Numero(c.substr(0, 2))), ano = int(Numero(c.substr(3, 4)));
    if (mes < 1 || mes > 12 || ano < 1)
        return false;
    prIni = "'" + StrZero(mes, 2) + "/01/" + StrZero(ano, 4) + "'";
    prFim = "'" + StrZero(mes, 2) + "/" + StrZero(DaysInMonth(ano, mes), 2) + "/" + StrZero(ano, 4) + "'";
    return true;
}

//! A code split as the native line keeps it: the leading 4 characters here and the trailing 2 (or blanks).
void Divide(long long prCodigo, std::string &prInicio, std::string &prFim) {
    // Code 123 gives 0123 and two blanks; code 123456 gives 1234 and 56; code 12345 is first
    // filled to 012345 and gives 0123 and 45. The blanks tell a short code from a split one.
    if (prCodigo < 10000) {
        prInicio = StrZero(prCodigo, 4);
        prFim = "  ";
    } else {
        const std::string s = StrZero(prCodigo, 6);
        prInicio = s.substr(0, 4);
        prFim = s.substr(s.size() - 2);
    }
}

} // namespace

void TArquivo::SetFormatoImp(int prFormatoImp) {
    // The manager lives only during this call, so the settings are copied into fields instead of
    // being read from it later.
    std::unique_ptr<TQRHF_BASE_TCONF_IMPCPMGR> l(TQRHF_BASE_TCONF_IMPCPMGR::CreateMgr(FOwner, false));
    l->Select_Edit(prFormatoImp);
    FFormatoImp = prFormatoImp;
    FUtilizaSeparadores = l->GetUTISEP_Bool();
    // Only the first character of either separator is used. An empty field separator means a
    // semicolon, and an empty decimal separator means that amounts are written as plain
    // hundredths.
    FSeparadorCampos = l->GetSEPCAMPO();
    FSeparadorDecimal = l->GetSEPDECIMAL();
    FUtilizaCabecalhoEmpresa = l->GetUTICABEMP_Bool();
    FColIniCabecalhoEmpresa = l->GetCOLINICABEMP();
    FColFimCabecalhoEmpresa = l->GetCOLFIMCABEMP();
    FIdentificadorEmpresa = l->GetIDEMP();
    FColIniIdentificadorEmpresa = l->GetCOLINIIDEMP();
    FColFimIdentificadorEmpresa = l->GetCOLFIMIDEMP();
    FColIniCompetencia = l->GetCOLINICOMP();
    FColFimCompetencia = l->GetCOLFIMCOMP();
    FUtilizaCabecalhoColaborador = l->GetUTICABCOL_Bool();
    FColIniCabecalhoColaborador = l->GetCOLINICABCOL();
    FColFimCabecalhoColaborador = l->GetCOLFIMCABCOL();
    FIdentificadorColaborador = l->GetIDCOL();
    FColIniIdentificadorColaborador = l->GetCOLINIIDCOL();
    FColFimIdentificadorColaborador = l->GetCOLFIMIDCOL();
    // In a separated format the start columns are field numbers counted from 1 and the end columns
    // are not consulted; in a fixed format both are character positions.
    FColIniEmpresa = l->GetCOLINIEMP();
    FColFimEmpresa = l->GetCOLFIMEMP();
    FColIniColaborador = l->GetCOLINICOL();
    FColFimColaborador = l->GetCOLFIMCOL();
    FColIniVerba = l->GetCOLINIVERBA();
    FColFimVerba = l->GetCOLFIMVERBA();
    FColIniReferencia = l->GetCOLINIREF();
    FColFimReferencia = l->GetCOLFIMREF();
    FColIniValor = l->GetCOLINIVAL();
    FColFimValor = l->GetCOLFIMVAL();
    FColIniDataLancamento = l->GetCOLINIDTLANC();
    FColFimDataLancamento = l->GetCOLFIMDTLANC();
    FColIniDataFalta = l->GetCOLINIDTFAL();
    FColFimDataFalta = l->GetCOLFIMDTFAL();
    FColIniPis = l->GetCOLINIPIS();
    FColFimPis = l->GetCOLFIMPIS();
    FTipoCodCol = l->GetTIPOCODCOL();
}

// Only the first line is looked at, and a missing or empty file also answers true.
bool TArquivo::GetVerificaArquivo() const { return !FArq || FArq->empty() || Campo(FArq->front(), 86, 88) == "***"; }

// Looks for the number as a PIS first and as a CPF second, and returns 0 when neither is found.
// prSeparado tells which reader is asking and changes both the active-employee procedure's
// arguments and the second search.
long long TArquivo::ColaboradorPorPis(const std::string &prPis, long long prEmpresa, const std::string &prCompetencia,
                                      bool prSeparado) const {
    const std::string pis = Trim(Digitos(prPis));
    const std::string cpf = Trim(Mascarado(pis));
    // Periodo leaves these untouched when the competence is unreadable, so the procedure then
    // receives null dates.
    std::string ini = "null", fim = "null";
    Periodo(prCompetencia, ini, fim);
    const std::string emp = std::to_string(prEmpresa);
    TConexao &con = *ConexaoAtual();
    // The PIS and CPF come from the file: they travel as bound parameters.
    const std::string ativos = " join SP_SOMENTE_ATIVOS(" + ini + ", " + fim + (prSeparado ? "" : "," + emp) +
                               ") X on (DOC.BDCODEMP = X.BDCODEMP and DOC.BDCODCOL = X.BDCODCOL)";
    // The stored PIS is stripped of its special characters inside the query, to match the digits
    // taken from the file. Only employees returned by the active-employee procedure for the period
    // can match.
    TQueryResult r = con.Query(" select first 1 DOC.BDCODCOL from QRH_EMP_TCOLCON_DOCREF DOC" + ativos +
                                   " where DOC.BDCODEMP = " + emp +
                                   " and       (select BDRETORNO from RETIRA_CHAR_ESPECIAL(DOC.BDPISCOL)) = ?",
                               {Variant(pis)});
    // The CPF is compared with its mask, and the search is skipped when the number of digits fits
    // no mask. For separated files it covers all the company's employees, without the restriction
    // to active ones.
    if (r.rows.empty() && !cpf.empty())
        r = prSeparado
                ? con.Query("select COLDOC.BDCODCOL from QRH_EMP_TCOLCON_DOC COLDOC where COLDOC.BDCODEMP = " + emp +
                                " and COLDOC.BDCPFCOL = ?",
                            {Variant(cpf)})
                : con.Query(" select first 1 DOC.BDCODCOL from QRH_EMP_TCOLCON_DOC DOC" + ativos +
                                " where DOC.BDCODEMP = " + emp + " and       DOC.BDCPFCOL = ?",
                            {Variant(cpf)});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInt64();
}

bool TArquivo::LeSeparada(std::string prLinha, TLinhaLida &l, const std::string &prCompetencia) const {
    const char sep = FSeparadorCampos.empty() ? ';' : FSeparadorCampos[0];
    // The loop below takes a field only when a separator closes it, so the last field needs one
    // too. Trailing blanks are ignored in the test: a line ending in a separator and blanks gets
    // no second one.
    const size_t ultimo = prLinha.find_last_not_of(' ');
    if (ultimo == std::string::npos || prLinha[ultimo] != sep)
        prLinha += sep;
    // Reference and value: with a decimal separator the part after it counts hundredths whatever its digits
    // (12,5 is 12.05); without one, the digits are hundredths.
    auto quantia = [this](const std::string &t) -> long long {
        // With a comma as separator, 12,50 gives 1250, 12 gives 1200 and ,50 gives 50. Anything
        // but digits before the separator, such as a thousands point, makes the whole amount 0.
        if (!FSeparadorDecimal.empty()) {
            const size_t p = t.find(FSeparadorDecimal[0]);
            if (p == std::string::npos)
                return Numero(t) * 100;
            const std::string antes = t.substr(0, p);
            if (!antes.empty() && !SoDigitos(antes))
                return 0;
            return Numero(antes) * 100 + Numero(t.substr(p + 1));
        }
        return SoDigitos(t) ? Numero(t) : 0;
    };
    int n = 0;
    for (size_t ini = 0, p; (p = prLinha.find(sep, ini)) != std::string::npos; ini = p + 1) {
        const std::string t = prLinha.substr(ini, p - ini);
        ++n;
        // Fields are counted from 1, so a role configured as column 0 is never met. When two roles
        // share a number, the first in this chain takes the field. The PIS search uses the company
        // known at that moment, so the company's column has to stand to the left of the PIS
        // column, and an employee code already read prevents the search.
        if (n == FColIniEmpresa)
            l.Empresa = Numero(t);
        else if (n == FColIniColaborador)
            l.Colaborador = Numero(t);
        else if (n == FColIniVerba)
            l.Verba = Numero(t);
        else if (n == FColIniReferencia)
            l.Referencia = quantia(t);
        else if (n == FColIniValor)
            l.Valor = quantia(t);
        else if (n == FColIniDataLancamento)
            l.DataLancamento = t;
        else if (n == FColIniDataFalta)
            l.DataFalta = SoZeros(t) ? "" : t;
        else if (FColIniPis != 0 && n == FColIniPis && l.Colaborador == 0)
            l.Colaborador = ColaboradorPorPis(t, l.Empresa, prCompetencia, true);
    }
    return true;
}

bool TArquivo::LeFixa(const std::string &s, TLinhaLida &l, const TEdit_Codigo_Search_JOV *prEmpresa,
                      const std::string &prCompetencia) const {
    // A line is a header when the configured columns hold the identifier, repeated to fill their
    // width: an identifier * in columns 1 to 3 is recognised as ***.
    auto cabecalho = [&s](const std::string &id, int ini, int fim) {
        return Campo(s, ini, fim) == PreencheEsquerda(id, id, fim - ini + 1);
    };
    // The company is settled before the employee because the PIS search needs it. Its sources
    // exclude one another: header lines, the line's own columns, or the first company of the
    // selection. Where headers are used, an ordinary line keeps the company that the caller
    // carried over.
    if (FUtilizaCabecalhoEmpresa) {
        if (cabecalho(FIdentificadorEmpresa, FColIniIdentificadorEmpresa, FColFimIdentificadorEmpresa)) {
            l.Empresa = FColIniCabecalhoEmpresa > 0 && FColFimCabecalhoEmpresa > 0
                            ? Numero(Campo(s, FColIniCabecalhoEmpresa, FColFimCabecalhoEmpresa))
                            : 0;
            // False tells the caller to write no native line but still to remember the company
            // just read.
            return false;
        }
    } else if (FColFimEmpresa != 0)
        l.Empresa = Numero(Campo(s, FColIniEmpresa, FColFimEmpresa));
    else if (prEmpresa && !prEmpresa->Selecao().empty())
        l.Empresa = prEmpresa->Selecao().front();
    if (FUtilizaCabecalhoColaborador) {
        if (cabecalho(FIdentificadorColaborador, FColIniIdentificadorColaborador, FColFimIdentificadorColaborador)) {
            l.Colaborador = FColIniCabecalhoColaborador > 0 && FColFimCabecalhoColaborador > 0
                                ? Numero(Campo(s, FColIniCabecalhoColaborador, FColFimCabecalhoColaborador))
                                : 0;
            return false;
        }
    } else {
        if (FColFimColaborador != 0)
            l.Colaborador = Numero(Campo(s, FColIniColaborador, FColFimColaborador));
        // The PIS is a substitute, used only when the employee's columns are not configured or
        // give 0. Unlike in the separated reader, the CPF search is then also limited to active
        // employees.
        if (l.Colaborador == 0 && FColIniPis > 0 && FColFimPis > 0)
            l.Colaborador = ColaboradorPorPis(Campo(s, FColIniPis, FColFimPis), l.Empresa, prCompetencia, false);
    }
    auto par = [&s](int ini, int fim) { return ini > 0 && fim > 0 ? Campo(s, ini, fim) : std::string(); };
    l.Verba = FColIniVerba > 0 && FColFimVerba > 0 ? Numero(Campo(s, FColIniVerba, FColFimVerba)) : 0;
    const std::string ref = par(FColIniReferencia, FColFimReferencia), val = par(FColIniValor, FColFimValor);
    // The digits are taken as hundredths with no decimal separator, so 1250 stands for 12.50.
    // Blanks are not digits: a field has to be filled with zeros on the left, otherwise it gives
    // 0.
    l.Referencia = SoDigitos(ref) ? Numero(ref) : 0;
    l.Valor = SoDigitos(val) ? Numero(val) : 0;
    const std::string lanc = par(FColIniDataLancamento, FColFimDataLancamento);
    l.DataLancamento = SoDigitos(lanc) ? lanc : "";
    const std::string fal = par(FColIniDataFalta, FColFimDataFalta);
    // A date of zeros means no absence. Keeping it would make LinhaNativa write an absence and
    // discard the line's reference and value.
    l.DataFalta = SoDigitos(fal) && !SoZeros(fal) ? fal : "";
    return true;
}

// Each piece has a fixed width, since the native line is read by position: company 4, employee 6,
// verba 4, reference 5, value 15, launch date 6 and absence date 8, followed by blanks and the
// remainders of the long codes.
std::string TArquivo::LinhaNativa(const TLinhaLida &l, const std::string &prCompetencia) {
    std::string emp, empFim, ver, verFim;
    Divide(l.Empresa, emp, empFim);
    Divide(l.Verba, ver, verFim);
    std::string linha = emp + StrZero(l.Colaborador, 6) + ver;
    std::string excedente;
    // An absence counts as one unit, 00100 in hundredths, with a zero value; the reference and
    // value that were read are not used.
    if (!l.DataFalta.empty())
        linha += "00100" + std::string(15, '0');
    else {
        std::string ref = StrZero(l.Referencia, 5);
        // Leading digits move out until five remain, in their original order: 1234567 leaves 34567
        // here and puts 12 into excedente, which is written near the end of the line.
        while (ref.size() > 5) {
            excedente += ref[0];
            ref.erase(0, 1);
        }
        linha += ref + StrZero(l.Valor, 15);
    }
    // The native date has six characters with a two-digit year, so 15032024 becomes 150324. A text
    // of another length is written as blanks, while a missing date becomes the first day of the
    // competence: 03/2024 gives 010324.
    const std::string &d = l.DataLancamento;
    if (d.size() == 6)
        linha += d;
    else if (d.size() == 8)
        linha += d.substr(0, 4) + d.substr(6, 2);
    else if (!d.empty())
        linha += std::string(6, ' ');
    else {
        const std::string c = Trim(prCompetencia);
        linha += c.size() >= 7 ? "01" + c.substr(0, 2) + c.substr(5, 2) : std::string(6, ' ');
    }
    // The absence date carries slashes, unlike the launch date: both 150324 and 15032024 become
    // 15/03/24.
    const std::string &f = l.DataFalta;
    if (f.size() == 6)
        linha += f.substr(0, 2) + "/" + f.substr(2, 2) + "/" + f.substr(4, 2);
    else if (f.size() == 8)
        linha += f.substr(0, 2) + "/" + f.substr(2, 2) + "/" + f.substr(6, 2);
    else
        linha += std::string(8, ' ');
    // The overflow is limited to ten characters and then padded to ten, so the closing marks keep
    // their position whatever the reference. The two-character ends of verba and company stand
    // just before it.
    excedente = excedente.substr(0, 10);
    linha += std::string(21 + 6 + 1 + 2 + 1, ' ') + verFim + " " + empFim + excedente +
             std::string(10 - excedente.size(), ' ') + "$" + " ***";
    return linha;
}

std::vector<std::string> TArquivo::GetArquivoConversao(const TEdit_Codigo_Search_JOV *prEmpresa,
                                                       const std::string &prCompetencia) {
    std::vector<std::string> saida;
    if (!FArq)
        return saida;
    // Holds the company and employee of the previous line, which is how a header line reaches the
    // lines below it.
    TLinhaLida atual;
    for (const std::string &linha : *FArq) {
        if (linha.empty())
            continue;
        // Each line starts from an empty record, so amounts and dates never pass from one line to
        // the next; only the parts governed by headers are taken over.
        TLinhaLida l;
        if (FUtilizaCabecalhoEmpresa)
            l.Empresa = atual.Empresa;
        if (FUtilizaCabecalhoColaborador)
            l.Colaborador = atual.Colaborador;
        const bool produz =
            FUtilizaSeparadores ? LeSeparada(linha, l, prCompetencia) : LeFixa(linha, l, prEmpresa, prCompetencia);
        // Done before the test of produz, because a header line yields no output and its code
        // would otherwise be lost. The result can therefore have fewer lines than the file.
        atual.Empresa = l.Empresa;
        atual.Colaborador = l.Colaborador;
        if (produz)
            saida.push_back(LinhaNativa(l, prCompetencia));
    }
    return saida;
}

} // namespace folha
