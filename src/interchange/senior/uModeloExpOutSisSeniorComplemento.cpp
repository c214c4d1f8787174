// Senior file 1013 (R034CPL): addresses, documents, contacts and contract terms of the employees and
// self-employed workers that file 1012 registers.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uTercMGR.h"

namespace folha {

using namespace senior;

// Builds one select for the chosen employees and self-employed workers, then hands it to the
// common export with a row builder as callback. Employees come from the contract table and its
// views, self-employed workers from the query that TTercMGR writes; both are brought to the same
// column names, so one builder serves both. The builder gives the column titles when called
// without data and a line of values when called with a row. The select must therefore keep
// supplying the field names that the builder reads, and titles and values must keep the same
// order.
void TModeloExpOutSisSenior::Exp1013CadastroColaboradorCompl() {
    // With both groups left out there would be nothing between the parentheses of the outer
    // select, which is not valid SQL, so the method ends before writing any file.
    if (NenhumColaborador() && NenhumAutonomo())
        return;
    // The outer select wraps the one or two halves written below. It is closed at the end, where
    // the sort is added, so every path from here on has to leave the parenthesis open until then.
    std::string sql = " SELECT * FROM ( ";
    if (!NenhumColaborador()) {
        // Column order matters here: the UNION pairs the two halves by position, so a column
        // added, moved or removed here needs the same change in the self-employed half. The
        // lookups are left joins, so a worker without a city, document or contract data still gets
        // a row with nulls. The state is reached through the city, so without a city there is no
        // state either. The street type is matched by its description, ignoring case, to get its
        // abbreviation. The '\r' after each piece is also the white space that keeps it apart from
        // the next.
        for (const char *f :
             {"select COLCON.BDCODEMP, 0 BDTER, COLCON.BDCODCOL,",
              " CAD.BDCONTRCOL, CAD.BDBAICOL, CAD.BDCEPCOL, CAD.BDENDCOL, CAD.BDNUMCOL, CAD.BDCOMPLCOL, "
              "CAD.BDEMAILCOL, "
              "CAD.BDEMAIL2COL,",
              " CAD.BDNOMCOL, CAD.BDDDDCOL, CAD.BDFONECOL, CAD.BDDDDCELCOL, CAD.BDCELCOL,",
              " ADM.BDFICHAREGCOL, ADM.BDDIASPRAZO1COL, ADM.BDDIASPRAZO2COL,",
              " PAISRES.BDCODFED as BDPAISCOL, UFRES.BDSIGLAUF as BDUFCOL, CIDRES.BDCODIBGE as BDCIDADECOL,",
              " LOGRRES.BDSIGLALOGR as BDLOGRADOUROCOL,",
              " PAISNAS.BDCODFED as BDPAISNASCOL, UFNAS.BDSIGLAUF as BDUFNASCOL, CIDNAS.BDCODIBGE as BDCIDADENASCOL,",
              " DOCREF.BDRGCOL, DOCREF.BDORGEMIRGCOL, DOCREF.BDDATAEMIRGCOL, ",
              " DOCREF.BDCNHCOL, DOCREF.BDCATCNHCOL, DOCREF.BDVENCCNHCOL, DOCREF.BDORGAOCNH, DOCREF.BDDATAEMICNH, ",
              " DOCREF.BDORGAOOCCOL, DOCREF.BDDATAEMIOCCOL, DOCREF.BDDATAVALOCCOL, DOCREF.BDNUMOCCOL,",
              " UFRG.BDSIGLAUF as BDUFRGCOL,",
              " COLDOC.BDZONAELEICOL, COLDOC.BDSECAOELEICOL, COLDOC.BDTITELEICOL, COLDOC.BDDTPRIMCNH,",
              " UFCNH.BDSIGLAUF as BDUFCNHCOL,",
              " DOC.BDRESERVISTACOL,",
              " FIS.BDGERARNMSOCIAL, FIS.BDNMSOCIAL",
              " from QRH_EMP_TCOLCON COLCON",
              " left outer join VW_QRH_EMP_TCOLCON_CAD CAD on (CAD.BDCODEMP = COLCON.BDCODEMP) and (CAD.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join VW_QRH_EMP_TCOL_ADM ADM on (ADM.BDCODEMP = COLCON.BDCODEMP) and (ADM.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join TPAIS PAISRES on (PAISRES.BDCODPAIS = CAD.BDCODPAISRES)",
              " left outer join TCIDADE CIDRES on (CIDRES.BDCODCID = CAD.BDCODCID)",
              " left outer join TUF UFRES on (UFRES.BDCODUF = CIDRES.BDCODUF)",
              " left outer join TLOGRADOURO LOGRRES on ((Upper(LOGRRES.BDDESCLOGR)) = (Upper(CAD.BDLOGRCOL)))",
              " left outer join QRH_EMP_TCOL_HIST HIST on (HIST.BDCODEMP = COLCON.BDCODEMP) and (HIST.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join TPAIS PAISNAS on (PAISNAS.BDCODPAIS = HIST.BDCODPAISNAS)",
              " left outer join TCIDADE CIDNAS on (CIDNAS.BDCODCID = COLCON.BDCODCIDNASC)",
              " left outer join TUF UFNAS on (UFNAS.BDCODUF = CIDNAS.BDCODUF)",
              " left outer join VW_QRH_EMP_TCOLCON_DOCREF DOCREF on (DOCREF.BDCODEMP = COLCON.BDCODEMP) and "
              "(DOCREF.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join TUF UFRG on (UFRG.BDCODUF = DOCREF.BDCODUFRG)",
              " left outer join QRH_EMP_TCOL_DOC COLDOC on (COLDOC.BDCODEMP = COLCON.BDCODEMP) and (COLDOC.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join TUF UFCNH on (UFCNH.BDCODUF = DOCREF.BDUFCNH)",
              " left outer join QRH_EMP_TCOLCON_DOC DOC on (DOC.BDCODEMP = COLCON.BDCODEMP) and (DOC.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join VW_QRH_EMP_TCOLCON_FIS FIS on (FIS.BDCODEMP = COLCON.BDCODEMP) and (FIS.BDCODCOL = "
              "COLCON.BDCODCOL)"})
            sql += std::string(f) + '\r';
        // The selection of companies and employees is applied to COLCON, the table the left joins
        // hang from. Filtering on a joined table instead would drop the workers with no row in it.
        sql += GetWhereEmpFun("COLCON.BDCODEMP", "COLCON.BDCODCOL", "", "") + '\r';
    }
    if (!NenhumAutonomo()) {
        // The UNION is written only when the employee half came before it; with self-employed
        // workers alone the outer select holds a single query.
        if (!NenhumColaborador())
            sql += "UNION \r\n";
        sql += " SELECT \r\n";
        // This select renames the columns of the TTercMGR query to the employee names. It supplies
        // 1 in BDTER, which keeps a self-employed worker apart from an employee with the same
        // code, and 2 as the contract, from which the row builder derives the worker type. Record
        // number, contract terms and voter registration are null here, but their places must stay
        // for the UNION to line up. The last piece opens the parenthesis that receives the query.
        for (const char *f :
             {"   BDCODEMP, 1 BDTER,  BDCODTER BDCODCOL,",
              "   2 BDCONTRCOL, BDBAITER BDBAICOL, BDCEPTER BDCEPCOL,  BDENDTER BDENDCOL, ",
              "   BDNUMTER BDNUMCOL, BDCOMPTER BDCOMPLCOL, BDEMAILTER BDEMAILCOL, BDEMAIL2TER BDEMAIL2COL,",
              "   BDNOMETER BDNOMCOL, BDDDDTER BDDDDCOL, BDFONETER BDFONECOL, BDDDDCELTER BDDDDCELCOL, "
              "BDCELTER BDCELCOL,",
              "   null BDFICHAREGCOL, null BDDIASPRAZO1COL, null BDDIASPRAZO2COL,",
              "   BDPAISRES as BDPAISCOL, BDUFRES as BDUFCOL, BDCIDADERES as BDCIDADECOL,",
              "   BDLOGRTER as BDLOGRADOUROCOL,",
              "   BDPAISNAS as BDPAISNASCOL, BDUFNAS as BDUFNASCOL, BDCIDADENAS as BDCIDADENASCOL,",
              "   BDRGTER BDRGCOL, BDORGEMIRGTER BDORGEMIRGCOL, BDDATAEMIRGTER BDDATAEMIRGCOL, ",
              "   BDCNHTER BDCNHCOL, BDCATCNHTER BDCATCNHCOL, BDVENCCNHTER BDVENCCNHCOL, BDORGAOCNH, "
              "BDDATAEMICNH, ",
              "   BDORGAOOCCOL, BDDATAEMIOCCOL, BDDATAVALOCCOL, BDNUMOCCOL,",
              "   BDUFRG BDUFRGCOL, null BDZONAELEICOL, null BDSECAOELEICOL, null BDTITELEICOL, BDPRIMCNH "
              "BDDTPRIMCNH,",
              "   BDUFCNH BDUFCNHCOL, BDRESERVISTATER BDRESERVISTACOL,",
              "   BDGERARNMSOCIALTER BDGERARNMSOCIAL, BDNOMESOCIALTER BDNMSOCIAL FROM ( "})
            sql += std::string(f) + '\r';
        // A selection field that does not exist is passed as an empty string rather than
        // dereferenced. The closing parenthesis added after the query matches the FROM ( of the
        // select above.
        sql += TTercMGR::GetSQLDadosCompleto(FedCodEmp ? FedCodEmp->GetSQLMultiSelectString("BDCODEMP") : "",
                                             FedCodAut ? FedCodAut->GetSQLMultiSelectString("BDCODTER") : "", true,
                                             false, true, true, false) +
               " ) ";
    }
    // Sorting outside the union lets the same names serve whether one half or both are present.
    // Within a company, BDTER puts employees (0) before self-employed workers (1), and the code
    // orders the workers inside each group.
    sql += ") order by BDCODEMP, BDTER, BDCODCOL";
    // The finished text is saved before the export starts, so the statement can be consulted even
    // if running it fails.
    SalvaTextoArquivoProjeto("Outros Sistemas R034CPL.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1013CadastroColaboradorCompl(d); }, "R034CPL", sql);
}

// The call with a null pointer returns the titles, so it must be answered before any field is
// read. Titles and values are two separate lists of 49 items matched only by position: a new
// column has to go into both at the same place, and one without a source keeps its place with an
// empty string, as CIDEMI and CATRES do.
std::string TModeloExpOutSisSenior::MontaLinha1013CadastroColaboradorCompl(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa",
                      "TIPCOL - Tipo Colaborador",
                      "NUMCAD - Cadastro Empregado",
                      "FICREG - Número da Ficha Registro",
                      "CODPAI - Código do País",
                      "CODEST - Estado",
                      "CODCID - Cidade",
                      "CODBAI - Bairro",
                      "ENDCEP - CEP",
                      "TIPLGR - Tipo de Logradouro",
                      "ENDRUA - Endereço Residencial",
                      "ENDNUM - Número",
                      "ENDCPL - Complemento Endereço ",
                      "PAINAS - Código do País Nascimento ",
                      "ESTNAS - Estado Nascimento ",
                      "CCINAS - Cidade de Nascimento ",
                      "NUMCID - Número da Carteira de Identidade",
                      "EMICID - Orgão Emissor da Carteira de Identidade",
                      "CIDEMI - Cidade de Emissão do Documento ",
                      "ESTCID - Estado do Orgão Emissor da Identidade",
                      "DEXCID - Data de Expedição da Carteira de Identidade",
                      "ZONELE - Zona do Título de Eleitor",
                      "SECELE - Seção do Título de Eleitor",
                      "NUMELE - Número do Título de Eleitor",
                      "NUMCNH - Número da Carteira de Habilitação",
                      "CATCNH - Categoria da Carteira de Habilitação",
                      "VENCNH - Data de Validade da Carteira de Habilitação",
                      "ORGCNH - Órgão Emissor da CNH",
                      "ESTCNH - UF Órgão Emissor CNH",
                      "NUMRES - Número do Certificado de Reservista",
                      "CATRES - Categoria do Certificado de Reservista",
                      "DESPRF - Descrição do Conselho do registro profissional",
                      "DATEXP - Data de Expedição do registro profissional",
                      "DATVEN - Data de vencimento do registro profissional",
                      "REGCON - Registro no Conselho Profissional",
                      "DURCON - Duração do Contrato de Trabalho",
                      "PROCON - Prorrogação do Contrato de Trabalho",
                      "EMAPAR - E-mail Particular",
                      "EMACOM - E-mail Comercial ",
                      "NOMCOM - Nome Completo",
                      "DDITEL - Código DDI do Telefone",
                      "DDDTEL - Código DDD do Telefone",
                      "NUMTEL - Número do Telefone",
                      "NMDDI2 - Código DDI do Telefone 2 ",
                      "NMDDD2 - Código DDD do Telefone 2 ",
                      "NMTEL2 - Número do Telefone 2",
                      "NomSoc - Nome Social",
                      "PRICNH - Data da Primeira Habilitação",
                      "DATCNH - Data de Expedição da CNH"});
    TDAOFactory &d = *prDados;
    // The neighbourhood code is looked up by city and name together, since the same neighbourhood
    // name can occur in several cities. Being a lambda, the lookup runs only if the value list
    // below calls it.
    auto GetCodBairro = [&] { return std::to_string(GetTrocaBairro(Int(d, "BDCIDADECOL"), Txt(d, "BDBAICOL"))); };
    // The company code is exchanged for the Senior one, while the worker's own code goes out
    // unchanged. The type comes from the contract in the row, not from a search by code, which is
    // why the self-employed half has to supply a contract. With FCkCodBaiIBGE ticked, CODBAI
    // repeats the city code already written in CODCID and no neighbourhood is looked up; otherwise
    // GetCodBairro supplies it. DURCON and PROCON take the first and second contract terms, in
    // days.
    return Linha({std::to_string(GetTrocaEmpresa(Int(d, "BDCODEMP"))),
                  GetTipoColaborador(Int(d, "BDCONTRCOL")),
                  std::to_string(Int(d, "BDCODCOL")),
                  Txt(d, "BDFICHAREGCOL"),
                  Zeros(Txt(d, "BDPAISCOL"), 4),
                  Txt(d, "BDUFCOL"),
                  Txt(d, "BDCIDADECOL"),
                  Marcado(FCkCodBaiIBGE) ? Txt(d, "BDCIDADECOL") : GetCodBairro(),
                  TString_JOV::GetRetornaSoNumeros(Txt(d, "BDCEPCOL")),
                  Txt(d, "BDLOGRADOUROCOL"),
                  Txt(d, "BDENDCOL"),
                  Txt(d, "BDNUMCOL"),
                  Txt(d, "BDCOMPLCOL"),
                  Zeros(Txt(d, "BDPAISNASCOL"), 4),
                  Txt(d, "BDUFNASCOL"),
                  Txt(d, "BDCIDADENASCOL"),
                  Txt(d, "BDRGCOL"),
                  UpperCase(Txt(d, "BDORGEMIRGCOL")),
                  "",
                  Txt(d, "BDUFRGCOL"),
                  GetDataFormatada(d.FN("BDDATAEMIRGCOL")),
                  Txt(d, "BDZONAELEICOL"),
                  Txt(d, "BDSECAOELEICOL"),
                  Txt(d, "BDTITELEICOL"),
                  UpperCase(Txt(d, "BDCNHCOL")),
                  UpperCase(Txt(d, "BDCATCNHCOL")),
                  GetDataFormatada(d.FN("BDVENCCNHCOL")),
                  Txt(d, "BDORGAOCNH"),
                  Txt(d, "BDUFCNHCOL"),
                  Txt(d, "BDRESERVISTACOL"),
                  "",
                  Txt(d, "BDORGAOOCCOL"),
                  GetDataFormatada(d.FN("BDDATAEMIOCCOL")),
                  GetDataFormatada(d.FN("BDDATAVALOCCOL")),
                  Txt(d, "BDNUMOCCOL"),
                  Zeros(Txt(d, "BDDIASPRAZO1COL"), 4),
                  Zeros(Txt(d, "BDDIASPRAZO2COL"), 4),
                  Txt(d, "BDEMAILCOL"),
                  Txt(d, "BDEMAIL2COL"),
                  Txt(d, "BDNOMCOL"),
                  "",
                  Zeros(Txt(d, "BDDDDCOL"), 3),
                  Txt(d, "BDFONECOL"),
                  "",
                  Zeros(Txt(d, "BDDDDCELCOL"), 3),
                  Txt(d, "BDCELCOL"),
                  Txt(d, "BDNMSOCIAL"),
                  GetDataFormatada(d.FN("BDDTPRIMCNH")),
                  GetDataFormatada(d.FN("BDDATAEMICNH"))});
}

} // namespace folha
