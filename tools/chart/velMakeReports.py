#!/usr/bin/env python3
"""Writes the report templates ("gl.xml", "balance.xml", "balance_age.xml") and the
stylesheet ("style.xsl") of the SYSCOHADA_SN model, in each language of the model:

    tools/chart/velMakeReports.py [--check]

A template names the stylesheet and carries the program's placeholders (the enterprise, the
exercise, the working date and "export.xml", the address of the statements data file); the
stylesheet reads that data file and renders the report in the folder's language. One body
serves both languages: the texts between "~" are taken from LABELS.

The annual statements ("Liasse.xml", written with the model configuration by
velMakeTemplates.py) carry their own texts; their part of the stylesheet is below.
"""
import os
import re

import velMakeTemplates as model

REPORTS = ["gl", "balance", "balance_age"]

LABELS = {
    "fr_FR": {
        "gl": "Grand livre",
        "balance": "Balance générale",
        "balance_age": "Balance âgée",
        "Identification": "N° d'identification",
        "Exercise": "Exercice",
        "Period": "Période du",
        "to": "au",
        "Date": "Date",
        "Label": "Libellé",
        "Debit": "Débit",
        "Credit": "Crédit",
        "Account": "Compte",
        "Name": "Intitulé",
        "Opening": "Solde à nouveau",
        "Movements": "Mouvements de la période",
        "Final": "Solde final",
        "Total": "Total",
        "YearToDate": "Cumul de l'exercice",
        "Totals": "Totaux",
        "Month": "Mois",
        "SOLDE_DEBITEUR": "débiteur",
        "SOLDE_CREDITEUR": "créditeur",
        "SOLDE_NUL": "nul",
        "NoAccount": "Aucun compte pour cette période.",
        "PeriodTotals": "Totaux des mouvements par mois",
        "Narrowing": "Comptes : ",
    },
    "en_US": {
        "gl": "General ledger",
        "balance": "Trial balance",
        "balance_age": "Aged balance",
        "Identification": "Identification number",
        "Exercise": "Financial year",
        "Period": "Period from",
        "to": "to",
        "Date": "Date",
        "Label": "Description",
        "Debit": "Debit",
        "Credit": "Credit",
        "Account": "Account",
        "Name": "Name",
        "Opening": "Opening balance",
        "Movements": "Movements of the period",
        "Final": "Closing balance",
        "Total": "Total",
        "YearToDate": "Year to date",
        "Totals": "Totals",
        "Month": "Month",
        "SOLDE_DEBITEUR": "debit",
        "SOLDE_CREDITEUR": "credit",
        "SOLDE_NUL": "nil",
        "NoAccount": "No account for this period.",
        "PeriodTotals": "Movements by month",
        "Narrowing": "Accounts: ",
    },
}

TEMPLATE = """<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet href="style.xsl" type="text/xsl"?>
<report type="%s" data="export.xml" enterprise="@enterprise" enterpriseAddress="@enterpriseAddress" enterpriseID="@enterpriseID" currentYear="@currentYear" date="@date"/>
"""

# Amounts are shown as the data file gives them (the user's locale): never recomputed.
STYLE = """<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <!-- The statements data file of the accounting module. -->
  <xsl:variable name="data" select="document(/report/@data)/xbrl"/>

  <xsl:template match="/report">
    <html>
      <head>
        <meta charset="UTF-8"/>
        <title><xsl:call-template name="title"/></title>
        <style>
          @page { size: A4; margin: 15mm 12mm; }
          body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #1a1a1a; margin: 12px; }
          h1 { font-size: 15pt; margin: 0 0 4px 0; color: #14327f; }
          .header { border-bottom: 2px solid #14327f; padding-bottom: 6px; margin-bottom: 12px; }
          .header p { margin: 1px 0; }
          .enterprise { font-weight: bold; font-size: 11pt; }
          table { border-collapse: collapse; width: 100%; margin-bottom: 10px; page-break-inside: auto; }
          tr { page-break-inside: avoid; }
          th { background: #dde7f7; border: 1px solid #9fb3d6; padding: 3px 5px; font-weight: bold; text-align: center; }
          td { border: 1px solid #c8d3e6; padding: 2px 5px; vertical-align: top; }
          td.amount { text-align: right; white-space: nowrap; }
          td.date { white-space: nowrap; }
          tr.account td { background: #eef3fb; font-weight: bold; }
          tr.opening td, tr.final td { font-style: italic; }
          tr.total td, tr.totals td { font-weight: bold; background: #f4f6fa; }
          .empty { color: #666666; font-style: italic; }
          .statement { page-break-before: always; }
          .header + .statement { page-break-before: auto; }
          /* A statement's node (the address names it) prints that statement alone. */
          @media print {
            body:has(.statement:target) .statement:not(:target) { display: none; }
            .statement:target { page-break-before: auto; }
          }
          .statement h2 { font-size: 13pt; color: #14327f; margin: 14px 0 6px 0; }
          td.ref { text-align: center; white-space: nowrap; width: 3em; }
          td.note, td.sign { text-align: center; width: 3em; }
          tr.subtotal td { font-weight: bold; background: #eef3fb; }
          p.takeover { font-style: italic; color: #5a3d00; margin: 4px 0 6px 0; }
          tr.result-gap td { font-style: italic; color: #5a3d00; text-align: left; }
        </style>
      </head>
      <body>
        <xsl:choose>
          <xsl:when test="@type = 'liasse'"><xsl:call-template name="liasse"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="ledger-report"/></xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="ledger-report">
        <div class="header">
          <h1><xsl:call-template name="title"/></h1>
          <p class="enterprise"><xsl:value-of select="@enterprise"/></p>
          <p><xsl:value-of select="@enterpriseAddress"/></p>
          <p>~Identification~ : <xsl:value-of select="@enterpriseID"/></p>
          <p>~Exercise~ <xsl:value-of select="@currentYear"/> &#8212; ~Period~ <xsl:value-of select="$data/@velUserStartDate"/> ~to~ <xsl:value-of select="$data/@velUserLimitDate"/></p>
          <xsl:if test="string($data/@accountFilter)"><p class="narrowing">~Narrowing~<xsl:value-of select="$data/@accountFilter"/></p></xsl:if>
        </div>
        <xsl:choose>
          <xsl:when test="@type = 'gl'"><xsl:apply-templates select="$data/gl"/></xsl:when>
          <xsl:when test="@type = 'balance'"><xsl:apply-templates select="$data/balance"/></xsl:when>
          <xsl:when test="@type = 'balance_age'"><xsl:apply-templates select="$data/balance_age"/></xsl:when>
        </xsl:choose>
  </xsl:template>

  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="/report/@type = 'gl'">~gl~</xsl:when>
      <xsl:when test="/report/@type = 'balance'">~balance~</xsl:when>
      <xsl:when test="/report/@type = 'liasse'"><xsl:value-of select="/report/text[@key = 'title']/@value"/></xsl:when>
      <xsl:otherwise>~balance_age~</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An amount in the debit and the credit columns by its side. -->
  <xsl:template name="sides">
    <xsl:param name="side"/>
    <xsl:param name="amount"/>
    <td class="amount"><xsl:if test="$side = 'SOLDE_DEBITEUR' or $side = 'DEBIT'"><xsl:value-of select="$amount"/></xsl:if></td>
    <td class="amount"><xsl:if test="$side = 'SOLDE_CREDITEUR' or $side = 'CREDIT'"><xsl:value-of select="$amount"/></xsl:if></td>
  </xsl:template>

  <xsl:template name="side-name">
    <xsl:param name="side"/>
    <xsl:choose>
      <xsl:when test="$side = 'SOLDE_DEBITEUR'">~SOLDE_DEBITEUR~</xsl:when>
      <xsl:when test="$side = 'SOLDE_CREDITEUR'">~SOLDE_CREDITEUR~</xsl:when>
      <xsl:otherwise>~SOLDE_NUL~</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A row of a label, a debit and a credit amount. -->
  <xsl:template name="row">
    <xsl:param name="class"/>
    <xsl:param name="label"/>
    <xsl:param name="debit"/>
    <xsl:param name="credit"/>
    <tr class="{$class}">
      <td><xsl:value-of select="$label"/></td>
      <td class="amount"><xsl:value-of select="$debit"/></td>
      <td class="amount"><xsl:value-of select="$credit"/></td>
    </tr>
  </xsl:template>

  <xsl:template name="no-account">
    <p class="empty">~NoAccount~</p>
  </xsl:template>

  <!-- The general ledger: per account its opening, its operations, their total (the year to
       date besides when the period starts later), its final balance. -->
  <xsl:template match="gl">
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <xsl:if test="compte">
      <table>
        <tr><th>~Date~</th><th>~Label~</th><th>~Debit~</th><th>~Credit~</th></tr>
        <xsl:for-each select="compte">
          <tr class="account"><td colspan="4"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
          <tr class="opening">
            <td class="date"><xsl:value-of select="@dateSoldeANouveau"/></td>
            <td>~Opening~</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeANouveau"/>
              <xsl:with-param name="amount" select="@soldeANouveau"/>
            </xsl:call-template>
          </tr>
          <xsl:for-each select="operation">
            <tr>
              <td class="date"><xsl:value-of select="@date"/></td>
              <td><xsl:value-of select="@label"/></td>
              <xsl:call-template name="sides">
                <xsl:with-param name="side" select="@mouvementType"/>
                <xsl:with-param name="amount" select="@value"/>
              </xsl:call-template>
            </tr>
          </xsl:for-each>
          <tr class="total">
            <td></td>
            <td>~Total~</td>
            <td class="amount"><xsl:value-of select="@totalDebit"/></td>
            <td class="amount"><xsl:value-of select="@totalCredit"/></td>
          </tr>
          <xsl:if test="@cumulDebit">
            <tr class="cumul">
              <td></td>
              <td>~YearToDate~</td>
              <td class="amount"><xsl:value-of select="@cumulDebit"/></td>
              <td class="amount"><xsl:value-of select="@cumulCredit"/></td>
            </tr>
          </xsl:if>
          <tr class="final">
            <td></td>
            <td>~Final~ (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeFinal"/>
              <xsl:with-param name="amount" select="@soldeFinal"/>
            </xsl:call-template>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- The trial balance: opening, movements and final balance of each account, and totals. -->
  <xsl:template match="balance">
    <table>
      <tr>
        <th rowspan="2">~Account~</th><th rowspan="2">~Name~</th>
        <th colspan="2">~Opening~</th><th colspan="2">~Movements~</th><th colspan="2">~Final~</th>
      </tr>
      <tr><th>~Debit~</th><th>~Credit~</th><th>~Debit~</th><th>~Credit~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:for-each select="compte">
        <tr>
          <td><xsl:value-of select="@number"/></td>
          <td><xsl:value-of select="@name"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
          <td class="amount"><xsl:value-of select="@totalDebit"/></td>
          <td class="amount"><xsl:value-of select="@totalCredit"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
      <tr class="totals">
        <td colspan="2">~Totals~</td>
        <td class="amount" id="totalSoldeInitialDebit"><xsl:value-of select="@totalSoldeInitialDebit"/></td>
        <td class="amount" id="totalSoldeInitialCredit"><xsl:value-of select="@totalSoldeInitialCredit"/></td>
        <td class="amount" id="totalMouvementDebit"><xsl:value-of select="@totalMouvementDebit"/></td>
        <td class="amount" id="totalMouvementCredit"><xsl:value-of select="@totalMouvementCredit"/></td>
        <td class="amount" id="totalSoldeFinalDebit"><xsl:value-of select="@totalSoldeFinalDebit"/></td>
        <td class="amount" id="totalSoldeFinalCredit"><xsl:value-of select="@totalSoldeFinalCredit"/></td>
      </tr>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
  </xsl:template>

  <!-- The aged balance: per account its movements month by month; the month totals, the
       opening and final totals. -->
  <xsl:template match="balance_age">
    <table>
      <tr><th>~Month~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:for-each select="compte">
        <tr class="account"><td colspan="3"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
        <tr class="opening">
          <td>~Opening~</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
        </tr>
        <xsl:for-each select="periode">
          <xsl:call-template name="row">
            <xsl:with-param name="label" select="@name"/>
            <xsl:with-param name="debit" select="@totalDebit"/>
            <xsl:with-param name="credit" select="@totalCredit"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="row">
          <xsl:with-param name="class">total</xsl:with-param>
          <xsl:with-param name="label">~Total~</xsl:with-param>
          <xsl:with-param name="debit" select="@totalDebit"/>
          <xsl:with-param name="credit" select="@totalCredit"/>
        </xsl:call-template>
        <tr class="final">
          <td>~Final~ (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <h2>~PeriodTotals~</h2>
    <table>
      <tr><th>~Month~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:call-template name="row">
        <xsl:with-param name="class">opening</xsl:with-param>
        <xsl:with-param name="label">~Opening~</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeInitialDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeInitialCredit"/>
      </xsl:call-template>
      <xsl:for-each select="periode">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="@name"/>
          <xsl:with-param name="debit" select="@totalMouvementDebit"/>
          <xsl:with-param name="credit" select="@totalMouvementCredit"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="row">
        <xsl:with-param name="class">totals</xsl:with-param>
        <xsl:with-param name="label">~Final~</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeFinalDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeFinalCredit"/>
      </xsl:call-template>
    </table>
  </xsl:template>
@@LIASSE@@</xsl:stylesheet>
"""


# The annual statements: one block per statement, its element id the statement's annex code.
# Amounts are the data file's display texts, shown as given.
LIASSE = """
  <!-- The annual statements: the texts and rows come from the template, the amounts from
       the data file's "references", "immobilisations", "amortissements" and "cessions". -->
  <xsl:template name="text">
    <xsl:param name="key"/>
    <xsl:value-of select="/report/text[@key = $key]/@value"/>
  </xsl:template>

  <xsl:template name="liasse">
    <div class="header">
      <h1><xsl:call-template name="text"><xsl:with-param name="key">title</xsl:with-param></xsl:call-template></h1>
      <p class="enterprise"><xsl:value-of select="@enterprise"/></p>
      <p><xsl:call-template name="text"><xsl:with-param name="key">address</xsl:with-param></xsl:call-template> : <xsl:value-of select="@enterpriseAddress"/></p>
      <p><xsl:call-template name="text"><xsl:with-param name="key">identification</xsl:with-param></xsl:call-template> : <xsl:value-of select="@enterpriseID"/></p>
      <p><xsl:call-template name="text"><xsl:with-param name="key">exercise</xsl:with-param></xsl:call-template> : <xsl:value-of select="@currentYear"/>
        &#8212; <xsl:call-template name="text"><xsl:with-param name="key">closing</xsl:with-param></xsl:call-template> : <xsl:value-of select="$data/@date"/>
        &#8212; <xsl:call-template name="text"><xsl:with-param name="key">months</xsl:with-param></xsl:call-template> : <xsl:value-of select="@months"/></p>
    </div>
    <xsl:for-each select="statement">
      <div class="statement" id="{@code}">
        <h2><xsl:value-of select="@title"/></h2>
        <xsl:apply-templates select="part"/>
      </div>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="heading">
    <xsl:param name="key"/>
    <th><xsl:call-template name="text"><xsl:with-param name="key" select="$key"/></xsl:call-template></th>
  </xsl:template>

  <!-- The first two cells of a row: its code (none for a control line) and its label. -->
  <xsl:template name="row-start">
    <td class="ref"><xsl:if test="@ref != 'control'"><xsl:value-of select="@ref"/></xsl:if></td>
    <td><xsl:value-of select="@label"/></td>
  </xsl:template>

  <xsl:template match="part[@table = 'actif']">
    <table>
      <tr>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">ref</xsl:with-param></xsl:call-template></th>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">actif</xsl:with-param></xsl:call-template></th>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">note</xsl:with-param></xsl:call-template></th>
        <th colspan="3"><xsl:call-template name="text"><xsl:with-param name="key">exerciseN</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n"/>)</th>
        <th><xsl:call-template name="text"><xsl:with-param name="key">exerciseN1</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n_1"/>)</th>
      </tr>
      <tr>
        <xsl:call-template name="heading"><xsl:with-param name="key">brut</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">amort</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">net</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">net</xsl:with-param></xsl:call-template>
      </tr>
      <xsl:for-each select="row">
        <xsl:variable name="line" select="$data/references/element[@ref = current()/@ref][1]"/>
        <tr class="{@kind}" id="{@ref}">
          <xsl:call-template name="row-start"/>
          <td class="note"></td>
          <td class="amount"><xsl:value-of select="$line/@brut"/></td>
          <td class="amount"><xsl:value-of select="$line/@amort"/></td>
          <td class="amount"><xsl:value-of select="$line/@net"/></td>
          <td class="amount"><xsl:value-of select="$line/@old"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- The liabilities and the income statement: the net of N and of N-1. -->
  <xsl:template match="part[@table = 'passif' or @table = 'resultat']">
    <table>
      <tr>
        <th><xsl:call-template name="text"><xsl:with-param name="key">ref</xsl:with-param></xsl:call-template></th>
        <th><xsl:call-template name="text"><xsl:with-param name="key"><xsl:choose><xsl:when test="@table = 'passif'">passif</xsl:when><xsl:otherwise>libelles</xsl:otherwise></xsl:choose></xsl:with-param></xsl:call-template></th>
        <xsl:if test="@table = 'resultat'">
          <xsl:call-template name="heading"><xsl:with-param name="key">sign</xsl:with-param></xsl:call-template>
        </xsl:if>
        <xsl:call-template name="heading"><xsl:with-param name="key">note</xsl:with-param></xsl:call-template>
        <th><xsl:call-template name="text"><xsl:with-param name="key">exerciseN</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n"/>)</th>
        <th><xsl:call-template name="text"><xsl:with-param name="key">exerciseN1</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n_1"/>)</th>
      </tr>
      <xsl:variable name="income" select="@table = 'resultat'"/>
      <xsl:for-each select="row">
        <xsl:variable name="line" select="$data/references/element[@ref = current()/@ref][1]"/>
        <tr class="{@kind}" id="{@ref}">
          <xsl:call-template name="row-start"/>
          <xsl:if test="$income"><td class="sign"><xsl:value-of select="@sign"/></td></xsl:if>
          <td class="note"></td>
          <td class="amount"><xsl:value-of select="$line/@net"/></td>
          <td class="amount"><xsl:value-of select="$line/@old"/></td>
        </tr>
        <!-- Under the net result, once a page: why CJ is not XI, when it is not. -->
        <xsl:if test="(@ref = 'CJ' or @ref = 'XI') and $data/references/@resultGap">
          <tr class="result-gap">
            <td colspan="{5 + number($income)}"><xsl:value-of select="$data/references/@resultGap"/></td>
          </tr>
        </xsl:if>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- A text of the template, its "{year}" and "{date}" replaced by the values. -->
  <xsl:template name="filled-text">
    <xsl:param name="key"/>
    <xsl:param name="year"/>
    <xsl:param name="date"/>
    <xsl:call-template name="replace">
      <xsl:with-param name="text">
        <xsl:call-template name="replace">
          <xsl:with-param name="text" select="/report/text[@key = $key]/@value"/>
          <xsl:with-param name="placeholder">{year}</xsl:with-param>
          <xsl:with-param name="value" select="$year"/>
        </xsl:call-template>
      </xsl:with-param>
      <xsl:with-param name="placeholder">{date}</xsl:with-param>
      <xsl:with-param name="value" select="$date"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="replace">
    <xsl:param name="text"/>
    <xsl:param name="placeholder"/>
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="contains($text, $placeholder)">
        <xsl:value-of select="substring-before($text, $placeholder)"/>
        <xsl:value-of select="$value"/>
        <xsl:call-template name="replace">
          <xsl:with-param name="text" select="substring-after($text, $placeholder)"/>
          <xsl:with-param name="placeholder" select="$placeholder"/>
          <xsl:with-param name="value" select="$value"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Why a TAFIRE column of books taken over is empty: the reason the data give, the
       exercise's year and the opening's day. -->
  <xsl:template name="takeover-note">
    <xsl:param name="reason"/>
    <xsl:param name="year"/>
    <xsl:param name="column"/>
    <xsl:if test="$reason">
      <p class="takeover" id="{$column}">
        <xsl:call-template name="filled-text">
          <xsl:with-param name="key" select="concat('takeover_', $reason)"/>
          <xsl:with-param name="year" select="$year"/>
          <xsl:with-param name="date" select="$data/references/@takeover"/>
        </xsl:call-template>
      </p>
    </xsl:if>
  </xsl:template>

  <!-- The TAFIRE: uses and resources of N and of N-1, each column as its exercise shows them
       (a negative capacity as a negative resource), its total row their sums. A column of the
       exercise of books taken over is empty, and a line above the table says why. -->
  <xsl:template match="part[@table = 'tafire']">
    <xsl:call-template name="takeover-note">
      <xsl:with-param name="reason" select="string($data/references/@takeoverN)"/>
      <xsl:with-param name="year" select="$data/@year_n"/>
      <xsl:with-param name="column">takeover-N</xsl:with-param>
    </xsl:call-template>
    <xsl:call-template name="takeover-note">
      <xsl:with-param name="reason" select="string($data/references/@takeoverN1)"/>
      <xsl:with-param name="year" select="$data/@year_n_1"/>
      <xsl:with-param name="column">takeover-N1</xsl:with-param>
    </xsl:call-template>
    <table>
      <tr>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">ref</xsl:with-param></xsl:call-template></th>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">libelles</xsl:with-param></xsl:call-template></th>
        <th rowspan="2"><xsl:call-template name="text"><xsl:with-param name="key">note</xsl:with-param></xsl:call-template></th>
        <th colspan="2"><xsl:call-template name="text"><xsl:with-param name="key">exerciseN</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n"/>)</th>
        <th colspan="2"><xsl:call-template name="text"><xsl:with-param name="key">exerciseN1</xsl:with-param></xsl:call-template> (<xsl:value-of select="$data/@year_n_1"/>)</th>
      </tr>
      <tr>
        <xsl:call-template name="heading"><xsl:with-param name="key">emplois</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">ressources</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">emplois</xsl:with-param></xsl:call-template>
        <xsl:call-template name="heading"><xsl:with-param name="key">ressources</xsl:with-param></xsl:call-template>
      </tr>
      <xsl:for-each select="row">
        <xsl:variable name="line" select="$data/references/element[@ref = current()/@ref][1]"/>
        <tr class="{@kind}" id="{@ref}">
          <xsl:call-template name="row-start"/>
          <td class="note"></td>
          <td class="amount"><xsl:value-of select="$line/@emplois"/></td>
          <td class="amount"><xsl:value-of select="$line/@ressources"/></td>
          <td class="amount"><xsl:value-of select="$line/@oldEmplois"/></td>
          <td class="amount"><xsl:value-of select="$line/@oldRessources"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

@@ANNEXES@@"""


# The annexes: data element, then each column's attribute in the data, its heading's key and
# the key of the heading grouping it (None: a column of its own). In the exercise of books
# taken over, the opening column of the fixed assets and of the depreciation is the takeover
# day's position: its heading, keyed "<key>_takeover", names that day, and the line keyed
# "<table>_takeover" below the table says what it holds.
ANNEXES = [
    ("immobilisations", "immobilisations",
     [("brut_ouverture", "brut_ouverture", None), ("augmentation1", "augmentation1", "augmentations"),
      ("augmentation2", "augmentation2", "augmentations"),
      ("augmentation3", "augmentation3", "augmentations"),
      ("diminution1", "diminution1", "diminutions"), ("diminution2", "diminution2", "diminutions"),
      ("brut_cloture", "brut_cloture", None)]),
    ("amortissements", "amortissements",
     [("ouverture", "ouverture", None), ("dotation", "dotation", None),
      ("reprise", "reprise", None), ("cloture", "cloture", None)]),
    ("cessions", "cessions",
     [("brut", "cession_brut", None), ("amort", "cession_amort", None), ("vnc", "vnc", None),
      ("prix", "prix", None), ("pmvalue", "pmvalue", None)]),
]


TAKEN_OVER = {"immobilisations": "brut_ouverture", "amortissements": "ouverture"}

TAKEOVER_HEADING = """        <th%s><xsl:choose>
          <xsl:when test="$data/references/@takeoverN">
            <xsl:call-template name="filled-text">
              <xsl:with-param name="key">%s_takeover</xsl:with-param>
              <xsl:with-param name="date" select="$data/references/@takeover"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:call-template name="text"><xsl:with-param name="key">%s</xsl:with-param></xsl:call-template></xsl:otherwise>
        </xsl:choose></th>"""

TAKEOVER_LINE = """    <xsl:if test="$data/references/@takeoverN">
      <p class="takeover" id="takeover-%s">
        <xsl:call-template name="filled-text">
          <xsl:with-param name="key">%s_takeover</xsl:with-param>
          <xsl:with-param name="date" select="$data/references/@takeover"/>
        </xsl:call-template>
      </p>
    </xsl:if>"""


def annex_template(table, data, columns):
    grouped = any(group for _, _, group in columns)
    span = ' rowspan="2"' if grouped else ""

    def heading(key, attrs=""):
        if TAKEN_OVER.get(table) == key:
            return TAKEOVER_HEADING % (attrs, key, key)
        return ('        <th%s><xsl:call-template name="text"><xsl:with-param name="key">%s'
                '</xsl:with-param></xsl:call-template></th>' % (attrs, key))
    first = [heading(key, span) for key in ["ref", "libelles"]]
    second = []
    for i, (_, key, group) in enumerate(columns):
        if not group:
            first.append(heading(key, span))
        else:
            if i == 0 or columns[i - 1][2] != group:
                count = sum(1 for c in columns if c[2] == group)
                first.append(heading(group, ' colspan="%d"' % count))
            second.append(heading(key))
    rows = ["      <tr>"] + first + ["      </tr>"]
    if second:
        rows += ["      <tr>"] + second + ["      </tr>"]
    cell = '          <td class="amount"><xsl:value-of select="$line/@%s"/></td>'
    return "\n".join(
        ['  <xsl:template match="part[@table = \'%s\']">' % table, "    <table>"] + rows +
        ['      <xsl:for-each select="row">',
         '        <xsl:variable name="line" select="$data/%s/element[@ref = current()/@ref][1]"/>' % data,
         '        <tr class="{@kind}">',
         '          <xsl:call-template name="row-start"/>'] +
        [cell % attribute for attribute, _, _ in columns] +
        ["        </tr>", "      </xsl:for-each>", "    </table>"] +
        ([TAKEOVER_LINE % (table, table)] if table in TAKEN_OVER else []) +
        ["  </xsl:template>", ""])


def style(language):
    labels = LABELS[language]
    liasse = LIASSE.replace("@@ANNEXES@@", "".join(annex_template(*a) for a in ANNEXES))
    text = re.sub(r"~(\w+)~", lambda m: labels[m.group(1)], STYLE)
    return text.replace("@@LIASSE@@", liasse)


def main():
    for language in LABELS:
        folder = os.path.join(model.MODEL_DIR, language)
        for report in REPORTS:
            model.write(os.path.join(folder, report + ".xml"), TEMPLATE % report)
        model.write(os.path.join(folder, "style.xsl"), style(language))


if __name__ == "__main__":
    main()
    model.finish()
