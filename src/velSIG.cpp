#include "velSIG.h"

velSIG::velSIG(velDocument* document, velGrandLivreBook* ledger)
    : m_document(document), m_ledger(ledger)
{
}

void velSIG::init() {}

void velSIG::write() {}

void velSIG::writeAndIgnoreLast() {}
