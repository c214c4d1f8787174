// The summary's auxiliary statements (GPS, rural-production GPS, branches, situations and vacations of the
// month) and the look-ups the GPS loading makes per row: the old-GPS setting, the establishment
// registration, the participation-account company, the company description and the accounting row.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uClassEmpFolha.h"

#include <memory>

namespace folha {
namespace uRelEspelhoResumoFolhaGPSSql {

//! The value of a "name=value" entry of a cache list, if there is one.
const std::string *ValorDoCache(const std::vector<std::string> &prLista, const std::string &prNome) {
    // The '=' must come right after the name, so a search for "12.3" finds "12.3=..." but passes
    // over "12.30=...". The pointer leads into the list itself, and a later push_back may
    // invalidate it: copy the value out before adding entries.
    for (const std::string &e : prLista)
        if (e.size() > prNome.size() && e[prNome.size()] == '=' && e.compare(0, prNome.size(), prNome) == 0)
            return &e;
    // Null means the name was never stored. An entry with an empty value, such as "12.3=", is
    // still returned, so the caller can tell the two apart.
    return nullptr;
}

} // namespace uRelEspelhoResumoFolhaGPSSql

// Besides building the text this sets the member FTipoCol, so the call changes state that outlives
// it. An empty string tells the caller that the payroll type has no GPS statement.
std::string TRelEspelhoResumoFolhaMgr::getSQLGPS() {
    using T = TTipoComboCalc;
    // Stays at -1 when no case matches. The preview flag is tested first and so wins over whatever
    // fTipoFolha holds.
    int tipo = -1;
    if (FPreviaResc)
        tipo = 4;
    else if (fTipoFolha == T::ccFolhaNormal)
        tipo = 0;
    else if (fTipoFolha == T::ccFolhaComplementar)
        tipo = 1;
    else if (fTipoFolha == T::cc13Salario)
        tipo = 2;
    else if (fTipoFolha == T::ccComp13Salario)
        tipo = 3;
    // Has to run before the statement is put together, since FTipoCol is one of its arguments.
    if (fTipoFolha != T::ccFolhaNormal)
        FTipoCol = 1;
    if (tipo < 0)
        return "";
    // The "colcon." prefix is stripped because no table has that alias in this statement. With a
    // complementary payroll and fRef 202401, the arguments after fAutonomos are
    // 1,202401,202401,1,1,0.
    return "select * from QRHF_SP_TODAS_GPS(" + TString_JOV::GetStrTran(fEmpresas, "colcon.", "") + "," +
           fColaboradores + "," + fAutonomos + "," + std::to_string(FTipoCol) + "," + fRef + "," + fRef + ",1" + "," +
           std::to_string(tipo) + ",0)" + " where BDTIPOREG in (0,7)";
}

std::string TRelEspelhoResumoFolhaMgr::getSQLGPSFunRural(bool prNulo) {
    // "first 0" yields no rows but keeps the same seven columns as the full statement, so a
    // dataset opened on it has the fields its readers expect.
    if (prNulo)
        return "select first 0 null Codigo_Empresa, null bdtipo, null valcampo06, null valcampo09 , null bdvaloracu, "
               "null bdvalacuterc, null bdvalrat from tempresas emp ";
    // With branches pulled in, a branch is reported under its head office; coalesce falls back to
    // the company's own code when it has none. The outer "group by" then adds the branches into
    // one total.
    const std::string K = FPuxaFiliais ? "coalesce(emp.bdcodmatriz, emp.bdcodemp)" : "emp.bdcodemp";
    // Begins with " and", so it can only follow an existing condition, and it refers to the alias
    // emp. The outer parentheses keep the "or" on the head office from loosening the conditions
    // before it.
    auto fWhereEmp = [&]() -> std::string {
        if (fEmpresas2.empty())
            return "";
        return " and ((emp.bdcodemp in (" + fEmpresas2 + "))" +
               (FPuxaFiliais ? " or (emp.bdcodmatriz in (" + fEmpresas2 + "))" : "") + ")";
    };
    const std::string W = fWhereEmp();
    // The procedure takes its company filter as a piece of SQL in a quoted string. "3,5" becomes
    // 'BDCODEMP in (3,5)' and "3" becomes 'BDCODEMP = 3'; a subselect has no comma of its own to
    // rely on, hence the search for SELECT.
    auto GetCodEmp = [&]() {
        const bool lista =
            fEmpresas2.find(',') != std::string::npos || UpperCase(fEmpresas2).find("SELECT") != std::string::npos;
        return QuotedStr(lista ? "BDCODEMP in (" + fEmpresas2 + ")" : "BDCODEMP = " + fEmpresas2);
    };
    const std::string P = GetCodEmp();
    // A company that contributes on its payroll reports only the other entities' part of its production.
    auto fEhTribSobreFolhaPagamento = [&]() {
        TComponent dono(nullptr);
        auto *q = new TSQLMGR(&dono);
        q->SetCompentencia(std::atoi(fRef.c_str()));
        // Only the existence of a row matters. One matching company within the filter decides the
        // form of the statement for the whole selection. The test on TRIB in the "where" also
        // drops companies that the left joins left without a match.
        q->CommandText("select first 1 X.BDCODCLATRI from VW_QRHF_BASE_TEMPESOCIAL X left join TEMPRESAS EMP on "
                       "(EMP.BDCODEMP = X.BDCODEMP) left join VW_QRHF_BASE_TEMPGPS Z on (Z.BDCODEMP = X.BDCODEMP) "
                       "left join TTRIBUTACAO_RURAL TRIB on (TRIB.BDCODTRIBRUR = Z.BDCODTRIBRUR) where "
                       "TRIB.BDCODTRIBRUR = 2 " +
                       W);
        q->First();
        return !q->Eof();
    };
    // Both forms return the same column names in the same order; the first puts constant zeros in
    // place of every sum except VALCAMPO09.
    std::string sql = fEhTribSobreFolhaPagamento()
                          ? "select CODIGO_EMPRESA, BDTIPO, 0 VALCAMPO06, SUM(VALCAMPO09) VALCAMPO09, 0 BDVALORACU, 0 "
                            "BDVALACUTERC, 0 BDVALRAT from ("
                          : "select CODIGO_EMPRESA, BDTIPO, SUM(VALCAMPO06) VALCAMPO06, SUM(VALCAMPO09) VALCAMPO09, "
                            "SUM(BDVALORACU) BDVALORACU, SUM(BDVALACUTERC) BDVALACUTERC, SUM(BDVALRAT) BDVALRAT from (";
    // A row needs at least one complete pair, monthly or accumulated. Since these columns come
    // from the outer-joined procedure, companies for which it returns nothing drop out here.
    const std::string onde = " where ((gps.bdvalor is not null and gps.bdvalterc is not null) or (gps.bdvaloracu is "
                             "not null and gps.bdvalacuterc is not null)) ";
    // Purchases and sales differ only in the label and in the fourth procedure argument, 1 here
    // and 2 below. Both halves must keep the same column order for the union.
    sql += "select " + K + " Codigo_Empresa," + QuotedStr("Compra") + " bdtipo," +
           "gps.bdvalor valcampo06,gps.bdvalterc valcampo09 " + ", gps.bdvaloracu, gps.bdvalacuterc, gps.bdvalrat" +
           " from tempresas emp " + " left outer join qrhf_sp_gps_funrural_resumo(" + P + "," + fRef +
           ",null,1,null) gps on (gps.bdcodemp = emp.bdcodemp)" + onde + W;
    // "union all" is needed for the totals: a plain union would merge equal rows, and two branches
    // of one head office with 100 each would count as 100 instead of 200.
    sql += " union all  select " + K + ", " + QuotedStr("Venda") + " bdtipo," +
           " gps.bdvalor valcampo06,gps.bdvalterc valcampo09 " + ", gps.bdvaloracu, gps.bdvalacuterc, gps.bdvalrat" +
           " from tempresas emp " + " left outer join qrhf_sp_gps_funrural_resumo(" + P + "," + fRef +
           ",null,2,null) gps on (gps.bdcodemp = emp.bdcodemp) " + onde + W;
    return sql + ") group by CODIGO_EMPRESA, BDTIPO";
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlListaFiliais() {
    // When branches are not pulled in, or in a preview, the statement stays valid but returns no
    // rows. City and state are outer joined, so a branch without a city is still listed.
    std::string sql = "select " + std::string(!FPuxaFiliais || FPreviaResc ? " first 0 " : "") +
                      " emp.bdcodmatriz,emp.bdcodemp,emp.bdcnpjemp,empr.bdnomemp,cid.bdnomcid, uf.bdsiglauf " +
                      " from tempresas emp " + " join vw_tempresas_ref_join empr on (emp.bdcodemp = empr.bdcodemp) " +
                      " left outer join tcidade cid on (empr.bdcodcid = cid.bdcodcid) " +
                      " left outer join tuf uf on (cid.bdcoduf = uf.bdcoduf) " + " where emp.bdcodmatriz is not null ";
    // fEmpresas2 is matched against the head office, while FFiliais below is matched against the
    // branch itself; when both are filled they narrow the list together.
    if (!fEmpresas2.empty())
        sql += " and emp.bdcodmatriz in (" + fEmpresas2 + ")";
    if (!FFiliais.empty())
        sql += " and emp.bdcodemp in (" + FFiliais + ")";
    return sql;
}

std::string TRelEspelhoResumoFolhaMgr::getSQLSituacao() {
    // Picks situations that overlap the month fRef. For 202403, one running from February to April
    // 2024 passes, as 202402 <= 202403 and 202404 >= 202403. An open situation gets '0' as its
    // end, which fails the comparison, and enters through the final "or". The start compared is
    // bddatainisefip, not bddatainisit.
    std::string sql =
        "select colcon.bdcodemp,colcon.bdcodcol,colcon.bdcodsit,colcon.bddatainisefip,colcon.bddatainisit,"
        "colcon.bddatafimsit, colcon.bdbenefdeferido, psit.bddescsit, psit.bdgruposit from qrh_emp_tsitcol colcon " +
        GetJoinFiltroCol("colcon") + " join qrh_base_tprepsit psit on (psit.bdcodsit = colcon.bdcodsit)" +
        " where (((select bdaaaamm from aaaamm(colcon.bddatainisefip)) <= " + QuotedStr(fRef) + ") and" + "(" +
        "((case when colcon.bddatafimsit is not null then" + "(select bdaaaamm from aaaamm(colcon.bddatafimsit))" +
        "when colcon.bddatafimsit is null then " + QuotedStr("0") + " " + "end) >= " + QuotedStr(fRef) + ") " +
        "or (colcon.bddatafimsit is null))) ";
    if (!fEmpresas2.empty()) {
        sql += " and colcon.bdcodemp in (" + fEmpresas2 + ") ";
        // The employee filter is added only together with a company filter; alone it has no
        // effect.
        if (!fColaboradores2.empty())
            sql += " and colcon.bdcodcol in (" + fColaboradores2 + ")";
    }
    return sql;
}

std::string TRelEspelhoResumoFolhaMgr::getSQlFerias() {
    std::string sql = "select colcon.bdcodemp, colcon.bdcodcol, colcon.BDINIPERAQUISFE, fer.BDFIMPERAQUISFE, "
                      "fer.BDINIPERGOZOFE, fer.bdfimpergozofe, fer.bdqtdgozofe, fer.bdqtdabonofe, fer.bddatapagfe, "
                      "fer.bdrefpagabofe from qrh_emp_tferiasref colcon join qrh_emp_tferias fer on (fer.bdcodemp = "
                      "colcon.bdcodemp and fer.bdcodcol = colcon.bdcodcol and fer.bdiniperaquisfe = "
                      "colcon.bdiniperaquisfe and fer.bdcodfe = colcon.bdcodfe) " +
                      GetJoinFiltroCol("colcon") + " where colcon.bdreffe = " + fRef;
    bool filtrou = false;
    // The branch list replaces the company list instead of adding to it, so a head office appears
    // only if FFiliais names it too.
    if (FPuxaFiliais && !FFiliais.empty()) {
        sql += " and colcon.bdcodemp in (" + FFiliais + ") ";
        filtrou = true;
    } else if (!fEmpresas2.empty()) {
        sql += " and colcon.bdcodemp in (" + fEmpresas2 + ") ";
        filtrou = true;
    }
    // Employee codes narrow the result only once one of the two company filters has been applied.
    if (filtrou && !fColaboradores2.empty())
        sql += " and colcon.bdcodcol in (" + fColaboradores2 + ")";
    return sql;
}

bool TRelEspelhoResumoFolhaMgr::getUtilizaGPSAntiga() {
    // The cache has three states: -1 not read yet, 0 old GPS in use, 1 not in use. Mind the
    // inversion: zero is the "yes". A missing row or a null setting counts as "no", and the table
    // is not read again while the field differs from -1.
    if (FCacheGPSAntiga == -1) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select COALESCE(BDGPSANTIGA," + QuotedStr("FALSE") +
                       ") BDGPSANTIGA from QRH_BASE_TATUALIZACAOBASE where BDCODCLI = 0");
        q->First();
        FCacheGPSAntiga = (!q->Eof() && q->FieldByName("BDGPSANTIGA").AsBoolean()) ? 0 : 1;
    }
    return FCacheGPSAntiga == 0;
}

void TRelEspelhoResumoFolhaMgr::getINSCESTAB(int prEmpresa, int prCC, std::string &prInscricao,
                                             const std::string &prCNPJEMP) {
    // Zero means no participation account, so the company's own registration is the answer and
    // neither cache nor database is consulted.
    if (prCC == 0) {
        prInscricao = prCNPJEMP;
        return;
    }
    const std::string chave = std::to_string(prEmpresa) + "." + std::to_string(prCC);
    if (const std::string *e = uRelEspelhoResumoFolhaGPSSql::ValorDoCache(wCacheIncEstab, chave)) {
        // Skips the key and the '=' sign: for the key "12.3" the value starts at position 5.
        prInscricao = e->substr(chave.size() + 1);
        return;
    }
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    q->SetCompentencia(std::atoi(fRef.c_str()));
    q->CommandText("select EMP.BDCODCENTROS, TOM.BDCODLOT,TOM.BDCNPJTOM, EMP.BDCNPJEMP from VW_TEMPRESAS_REF EMP inner "
                   "join QRH_BASE_TCUSTOM TOM on TOM.BDCODCENTRO = EMP.BDCODCENTROS where EMP.BDCODEMP = " +
                   std::to_string(prEmpresa) + " and TOM.BDCODTPCC = " + std::to_string(prCC));
    q->First();
    // The account's registration is used only when the first row has BDCODLOT 1; any other code,
    // or no row, falls back to the company's.
    prInscricao =
        (!q->Eof() && q->FieldByName("BDCODLOT").AsInteger() == 1) ? q->FieldByName("BDCNPJTOM").AsString() : prCNPJEMP;
    // The fallback is stored as well, so a pair without its own registration is queried just once.
    wCacheIncEstab.push_back(chave + "=" + prInscricao);
}

void TRelEspelhoResumoFolhaMgr::VerificaSCP(TClientDataSet *prClient) {
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    // The company comes from the current row of FDAOGPS, which the caller must have positioned.
    // prClient must already be in edit or insert state, as nothing here opens or posts it; with no
    // match both fields are left untouched.
    const int emp = FDAOGPS->FieldByName("BDCODEMP").AsInteger();
    q->CommandText("select BDCODEMP from TEMPRESAS_SCP where BDCODEMPSCP = " + std::to_string(emp));
    q->First();
    if (q->Eof())
        return;
    prClient->FieldByName("Codigo_SCP") = Variant(emp);
    prClient->FieldByName("Codigo_Matriz") = q->FieldByName("BDCODEMP").Value();
}

void TRelEspelhoResumoFolhaMgr::pDescricaoEmpresa(TClientDataSet *prclient, bool prEdit,
                                                  const std::string &prDescTotal) {
    // Read before the field is overwritten at the end, to detect a row that gathers companies of
    // different descriptions.
    const std::string antiga = prEdit ? prclient->FieldByName("BDTIPOEMPRESA").AsString() : "";
    TClientDataSet &g = *FDAOGPS;
    const std::string s = TString_JOV::GetFormataTextoPadraoJOV(
        "Simples " + TString_JOV::GetStrTran(
                         TClassEmpFolha::GetDescGpsSimples(g.FieldByName("BDSIMPLESGPS").AsInteger()), "R$", "^R$"),
        true);
    std::string d = "- Empresa " + UpperCase(g.FieldByName("BDDESCENQFED").AsString()) + " - " + s;
    std::string lista;
    short anexos = 0; // a 16-bit counter, as the register's
    const char *nomes[] = {"I", "II", "III", "IV", "V", "VI"};
    const char *campos[] = {"BDCOMERCIO", "BDINDUSTRIA", "BDANEXOIII", "BDANEXOIV", "BDANEXOV", "BDANEXOVI"};
    for (int i = 0; i < 6; ++i) {
        if (!g.FieldByName(campos[i]).AsBoolean())
            continue;
        if (anexos == 0)
            lista = nomes[i];
        else
            lista = TString_JOV::GetStrTran(lista, " e ", ", ") + " e " + nomes[i];
        ++anexos;
    }
    if (anexos > 0)
        d += " - " + std::string(anexos > 1 ? "Atividades dos anexos " : "Atividades do anexo ") + lista;
    // An existing row whose description differs now covers more than one kind of company, so the
    // general title takes over. Without a title in prDescTotal the newest description simply
    // replaces the old one.
    if (prEdit && !antiga.empty() && antiga != d && !prDescTotal.empty())
        d = "- " + prDescTotal;
    // The column holds 100 characters: a longer description is cut there, never inside a character.
    if (d.size() > 100) {
        size_t n = 100;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character occupies
        // positions 99 and 100, d[100] is such a byte, n steps back to 99 and the whole character
        // is dropped.
        while (n > 0 && (static_cast<unsigned char>(d[n]) & 0xC0) == 0x80)
            --n;
        d.resize(n);
    }
    prclient->FieldByName("BDTIPOEMPRESA") = Variant(d);
}

void TRelEspelhoResumoFolhaMgr::pInsertUpdateGPSContab(int prCodEmp, int prCodTPCC, int prCodCC) {
    if (!FResumoContabil || fEmissao <= 0)
        prCodTPCC = 0;
    if (!FResumoContabil || fEmissao != 2)
        prCodCC = 0;
    if (fFindKeyGPSContab(prCodEmp, prCodTPCC, prCodCC))
        FGPSContab->Edit();
    else {
        FGPSContab->Append();
        pDescricaoEmpresa(FGPSContab, false, "");
    }
    FGPSContab->FieldByName("Codigo_Empresa") = Variant(prCodEmp);
    FGPSContab->FieldByName("Cod_Tomador") = Variant(prCodTPCC);
    FGPSContab->FieldByName("Codigo_CC") = Variant(prCodCC);
}

void TRelEspelhoResumoFolhaMgr::TrocaCodEmpFiliais(TClientDataSet *prClient, TDAOFactory *prDaoEmpresas) {
    const bool antiga = getUtilizaGPSAntiga();
    // Whether a row is still to be moved under its head office (or named the head office).
    auto aTrocar = [&](int &prMatriz) {
        if (prClient->FieldByName("BDCODFILIAL").AsInteger() != 0 ||
            prClient->FieldByName("BDDESCEMPRESA").AsString() == "Matriz")
            return false;
        bool temValor = false;
        for (int i = 0; i < prClient->FieldCount() && !temValor; ++i) {
            TField f = prClient->Fields(i);
            if (f.DataType() != VarType::Money)
                continue;
            const std::string n = UpperCase(f.FieldName());
            if (n == "BDPERCFUN" || n == "BDPERCPRO" || n == "BDPERCAUT" || n == "BDPERCRAT" || n == "BDPERCFPAS")
                continue;
            temValor = !f.AsCurrency().IsZero();
        }
        const int emp = prClient->FieldByName("CODIGO_EMPRESA").AsInteger();
        if (!temValor ||
            (!FFiliais.empty() && ("," + FFiliais + ",").find("," + std::to_string(emp) + ",") == std::string::npos) ||
            !prDaoEmpresas->SearchKey("BDCODEMP", {Variant(emp)}))
            return false;
        prMatriz = prDaoEmpresas->FieldByName("bdcodmatriz").AsInteger();
        if (prMatriz <= 0)
            return false;
        return prMatriz != emp || antiga || !prClient->FieldByName("bdDCTFWEB").AsBoolean();
    };
    // A moved row changes its place in the index: the walk starts again after each change.
    for (bool mudou = true; mudou;) {
        mudou = false;
        int matriz = 0;
        for (prClient->First(); !prClient->Eof(); prClient->Next())
            if (aTrocar(matriz)) {
                const int emp = prClient->FieldByName("CODIGO_EMPRESA").AsInteger();
                prClient->Edit();
                if (matriz != emp) {
                    prClient->FieldByName("BDCODFILIAL") = Variant(emp);
                    prClient->FieldByName("CODIGO_EMPRESA") = Variant(matriz);
                    prClient->FieldByName("BDDESCEMPRESA") = Variant("Filial: " + std::to_string(emp));
                } else
                    prClient->FieldByName("BDDESCEMPRESA") = Variant(std::string("Matriz"));
                prClient->Post();
                mudou = true;
                break;
            }
    }
}

} // namespace folha
