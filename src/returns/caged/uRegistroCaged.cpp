/*
 * Turns the loaded company and office rows into the fixed-width lines of a file. Small helpers
 * pad, cut and clean the values; an establishment gathers its movement lines behind a B line, and
 * an office puts an A line before its establishments and a Z line after them. The A line carries
 * totals, so every establishment and movement must be added before the office's lines are
 * requested. Request them once: an establishment inserts its B line into the same list that holds
 * its movements. The inconsistency list must be set on the office before establishments are added,
 * since they receive it on creation.
 */
#include "returns/caged/uRegistroCaged.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"

namespace folha {

namespace caged {

// Used for numeric fields and short codes. The record layouts rely on a result of exactly prTam
// characters, or every later column would shift.
std::string Esq(const std::string &prTexto, int prTam, char prCar) {
    return TString_JOV::GetPreencheEsquerdaCortando(prTexto, prTam, prCar);
}

std::string Dir(const std::string &prTexto, int prTam) {
    return TString_JOV::GetPreencheDireitaCortando(prTexto, prTam, ' ');
}

std::string Digitos(const std::string &prTexto) { return TString_JOV::GetRetornaSoNumeros(prTexto); }

// Cuts at the first semicolon, comma or space after trimming, so "one; two" gives "one". A text
// that starts with a separator gives an empty string.
std::string GetPrimeiroEmail(const std::string &prEmails) {
    const std::string t = Trim(prEmails);
    const size_t fim = t.find_first_of(";, ");
    return fim == std::string::npos ? t : t.substr(0, fim);
}

// Compares only the letters and digits, in upper case, so "s/n", "S.N." and "SN" are all the same.
// Digits are kept, so "12 SN" is a real number. A text with neither, such as "-", counts as empty
// and returns prVazioConta.
bool isNumeroEnderecoVazioSN(const std::string &prNumero, bool prVazioConta) {
    std::string letras;
    for (char c : prNumero)
        if (std::isalnum(static_cast<unsigned char>(c)))
            letras += char(std::toupper(static_cast<unsigned char>(c)));
    if (letras.empty())
        return prVazioConta;
    return letras == "SN" || letras == "SEMNUMERO";
}

// Only the street name is shortened, so that the number and complement survive. With "RUA", number
// 120 and no complement, the other parts take 3 + 1 + 5 = 9 characters and the name keeps 31. If
// those parts alone exceed 40, the name disappears and the final cut drops their end.
std::string Endereco40(const std::string &prLogr, const std::string &prEnd, const std::string &prNum,
                       const std::string &prCompl) {
    const std::string l = Trim(prLogr), n = isNumeroEnderecoVazioSN(prNum, true) ? ", SN" : ", " + Trim(prNum),
                      c = Trim(prCompl).empty() ? "" : ", " + Trim(prCompl);
    std::string e = Trim(prEnd);
    if (TString_JOV::Tamanho(l + " " + e + n + c) > 40)
        e = TString_JOV::Copia(e, std::max(0, 40 - TString_JOV::Tamanho(l + " " + n + c)));
    return Dir(l + " " + e + n + c, 40);
}

// Each character becomes exactly one byte, with '?' for what the code page lacks, so a fixed-width
// line keeps its columns after conversion.
std::string ParaWindows1252(const std::string &prUtf8) {
    // The characters of 0x80-0x9F that Windows-1252 gives to letters and signs, by code point.
    static const std::pair<char32_t, unsigned char> especiais[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
        {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
        {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
        {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    std::string r;
    r.reserve(prUtf8.size());
    for (size_t i = 0; i < prUtf8.size();) {
        const unsigned char b = static_cast<unsigned char>(prUtf8[i]);
        char32_t cp = b;
        size_t n = 1;
        // The lead byte tells how many bytes the character has and gives its top bits; each
        // following byte adds six more. For "ç" (C3 A7) that is 3, then 3 * 64 + 39 = 231, or E7.
        if (b >= 0xF0)
            cp = b & 0x07, n = 4;
        else if (b >= 0xE0)
            cp = b & 0x0F, n = 3;
        else if (b >= 0xC0)
            cp = b & 0x1F, n = 2;
        else if (b >= 0x80)
            cp = U'?'; // a stray continuation byte
        // The bound on i + k stops a sequence cut off at the end of the text from being read past
        // it.
        for (size_t k = 1; k < n && i + k < prUtf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(prUtf8[i + k]) & 0x3F);
        i += n;
        // In these two ranges the code point and the Windows-1252 byte are equal, so the table is
        // needed only for the rest.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            r += char(cp);
            continue;
        }
        char c = '?';
        for (const auto &[de, para] : especiais)
            if (de == cp)
                c = char(para);
        r += c;
    }
    return r;
}

} // namespace caged

using namespace caged;

namespace {

// An unset date has day number 0 and is never in the month.
bool NoMes(TDateTime prData, int prReferencia) {
    return prData.DateNumber() > 0 && prData.Year() * 100 + prData.Month() == prReferencia;
}

// 201408 gives "082014".
std::string MMAAAA(int prReferencia) {
    return Esq(std::to_string(prReferencia % 100), 2) + Esq(std::to_string(prReferencia / 100), 4);
}

} // namespace

TRegistroB::TRegistroB(int prCodEmp, int prReferencia, bool prAlteraCadastro, TEmpresasMGR *prDAOEmp,
                       TRH_COLCONMGR *prDadosTotais, bool prSemMovimento)
    : FCodEmp(prCodEmp), FReferencia(prReferencia), FAltCad(prAlteraCadastro), FDadosEmp(prDAOEmp),
      FTotaisEmp(prDadosTotais), FSemMovimento(prSemMovimento) {}

// The count is kept apart from the list because GetRegistros later adds the B line there, which
// must not count as a movement.
void TRegistroB::AddRegistroC(const std::string &prReg) {
    FRegistrosC.push_back(prReg);
    ++FTotRegC;
}

// Returns a reference to the establishment's own list, with the B line first. The list stays empty
// when there are no movements, unless the run declares establishments without movement. If the
// company's row is not found, the movement lines are dropped too, as they cannot stand without
// their B line.
TStringList &TRegistroB::GetRegistros() {
    if (FRegistrosC.empty() && !FSemMovimento)
        return FRegistrosC;
    if (!FDadosEmp->SearchKey("BDCODEMP", {Variant(FCodEmp)})) {
        FRegistrosC.clear();
        return FRegistrosC;
    }
    TEmpresasMGR &e = *FDadosEmp;
    std::string totais = "00000";
    // The row found is checked against the company again, so the head count of another company is
    // never written. Without a match the field stays "00000".
    if (FTotaisEmp && FTotaisEmp->SearchKey("BDCODEMP", {Variant(FCodEmp)}) && !FTotaisEmp->Eof() &&
        FTotaisEmp->FN("BDCODEMP").AsInteger() == FCodEmp)
        totais = Esq(std::to_string(FTotaisEmp->FN("BDTOTCOL").AsInteger()), 5);
    const std::string cep = Esq(Digitos(Trim(e.FN("BDCEPEMP").AsString())), 8);
    std::string b = "B";
    b += Esq(e.FN("BDTIPOIDENT").AsString(), 1);
    b += Esq(Digitos(e.FN("BDCNPJEMP").AsString()), 14);
    b += Sequencia;
    b += NoMes(e.GetDATAINIATIVEMP(), FReferencia) ? "1" : "2";
    // An end of activity in the month gives "3" and takes precedence over a change of registration
    // data, which gives "2".
    b += NoMes(e.GetDATAFIMATIVEMP(), FReferencia) ? "3" : (FAltCad ? "2" : "1");
    b += cep;
    b += std::string(5, ' ');
    b += Dir(Trim(e.FN("BDNOMREDUZEMP").AsString()), 40);
    b += Endereco40(e.FN("BDLOGREMP").AsString(), e.FN("BDENDEMP").AsString(), e.FN("BDNUMEMP").AsString(), "");
    b += Dir(Trim(e.FN("bdBAIEMP").AsString()), 20);
    b += Esq(e.FN("BDSIGLAUF").AsString(), 2, ' ');
    b += totais;
    b += Esq(e.FN("BDCODENQFED").AsString(), 1, ' ');
    b += Esq(e.FN("BDCODCNAE").AsString(), 7);
    b += Esq(e.FN("BDDDDEMP").AsString(), 4);
    b += Esq(Digitos(e.FN("BDFONEEMP").AsString()), 8);
    b += Dir(Trim(GetPrimeiroEmail(e.FN("bdemailemp").AsString())), 50);
    b += std::string(27, ' ');
    // An absent postal code has become eight zeros through the padding, so this one test covers
    // both empty and zero. The line is written all the same.
    if (cep == "00000000" && FInconsistencias)
        FInconsistencias->Add_Erro("CEP não informado. Empresa: " + e.FN("BDCODEMP").AsString() + " - " +
                                   e.FN("BDNOMREDUZEMP").AsString());
    FRegistrosC.insert(FRegistrosC.begin(), b);
    return FRegistrosC;
}

TRegistroA::TRegistroA(int prCodEsc, int prReferencia, bool prAlteraCadastro, TEscritorioMGR *prDAOEsc,
                       bool prSemMovimento)
    : FCodEsc(prCodEsc), FRerefencia(prReferencia), FAltCad(prAlteraCadastro), FDadosEsc(prDAOEsc),
      FSemMovimento(prSemMovimento) {}

// Asking again for the same company returns the existing object, and the other arguments are then
// ignored. The objects are held by unique_ptr, so a pointer returned earlier stays valid while the
// list grows.
TRegistroB *TRegistroA::GetAddRegistroB(int prCodEmp, bool prAlteracaoCadastral, TEmpresasMGR *prDAOEmp,
                                        TRH_COLCONMGR *prDadosTotais) {
    for (const auto &b : FListaRegB)
        if (b->FCodEmp == prCodEmp)
            return b.get();
    auto b = std::make_unique<TRegistroB>(prCodEmp, FRerefencia, prAlteracaoCadastral, prDAOEmp, prDadosTotais,
                                          FSemMovimento);
    b->FInconsistencias = FInconsistencias;
    FListaRegB.push_back(std::move(b));
    return FListaRegB.back().get();
}

TStringList TRegistroA::GetRegistros() {
    TStringList r;
    int totC = 0;
    FTotRegB = 0;
    for (const auto &b : FListaRegB) {
        totC += b->TotalRegistrosC();
        const TStringList &linhas = b->GetRegistros();
        r.insert(r.end(), linhas.begin(), linhas.end());
        // Counts the establishment for the A line when it has movements, or in any case when the
        // run declares those without movement.
        if (FSemMovimento || b->TotalRegistrosC() > 0)
            ++FTotRegB;
    }
    // Positions the office data set on this office; the fields of the A line are read from that
    // current row.
    FDadosEsc->SearchKey("BDCODESC", {Variant(FCodEsc)});
    if (r.empty() && !FSemMovimento)
        return r;
    TEscritorioMGR &e = *FDadosEsc;
    const std::string cnpj = Digitos(e.FN("BDCNPJESC").AsString()), codigo = e.FN("BDCODESC").AsString(),
                      nome = e.FN("BDNOMESC").AsString(), fone = Digitos(e.FN("BDFONEESC").AsString());
    std::string a = "A";
    a += "L2009";
    a += "  ";
    a += "9";
    a += MMAAAA(FRerefencia);
    a += FAltCad ? "2" : "1";
    a += Sequencia;
    // "1" stands for a number with the 14 digits of a CNPJ, "2" for any other, including an empty
    // one.
    a += cnpj.size() == 14 ? "1" : "2";
    a += Esq(cnpj, 14);
    a += Dir(Trim(nome), 35);
    a += Endereco40(e.FN("BDLOGRESC").AsString(), e.FN("BDENDESC").AsString(), e.FN("BDNUMESC").AsString(),
                    e.FN("BDCOMPLESC").AsString());
    a += Esq(Digitos(Trim(e.FN("BDCEPESC").AsString())), 8);
    a += Esq(e.FN("BDSIGLAUF").AsString(), 2, ' ');
    a += Esq(e.FN("BDDDDESC").AsString(), 4);
    a += Esq(fone, 8);
    a += Esq(e.FN("BDRAMALESC").AsString(), 5);
    a += Esq(std::to_string(FTotRegB), 5);
    a += Esq(std::to_string(totC), 5);
    a += std::string(92, ' ');
    // Missing office data is reported, but the line is still built with padded fields.
    if (FInconsistencias) {
        if (cnpj.empty())
            FInconsistencias->Add_Erro("CNPJ do escritório " + codigo + "-" + nome + " não informado.");
        if (Trim(e.FN("BDDDDESC").AsString()).empty())
            FInconsistencias->Add_Erro("DDD do escritório " + codigo + "-" + nome + " não informado.");
        if (fone.empty())
            FInconsistencias->Add_Erro("Telefone do escritório " + codigo + "-" + nome + " não informado.");
    }
    // The A line goes to the front only now, because its totals needed the pass over the
    // establishments.
    r.insert(r.begin(), a);
    const std::string cpf = Trim(Digitos(FCPFCont));
    if (FInconsistencias) {
        if (Trim(FNomeCont).empty())
            FInconsistencias->Add_Erro("Nome do contador não informado.");
        if (Trim(FEmailCont).empty())
            FInconsistencias->Add_Erro("Email do contador não informado.");
        if (cpf.empty() || cpf == "00000000000")
            FInconsistencias->Add_Erro("CPF do contador não informado.");
    }
    // The widths add up to 1 + 40 + 50 + 7 + 11 + 122 + 4 + 5 = 240 characters; a change to one
    // field must be offset in the filler.
    std::string z = "Z";
    z += Dir(FNomeCont, 40);
    z += Dir(FEmailCont, 50);
    z += "0000000";
    z += Esq(cpf, 11);
    z += std::string(122, ' ');
    z += "0407";
    z += "00000";
    r.push_back(z);
    return r;
}

} // namespace folha
