// The answer to a question put to the user: the document asks through its host, the message
// boxes show the question, and both speak of the answer in these terms.
#pragma once

enum class TAnswer { Yes, No, Cancel };
